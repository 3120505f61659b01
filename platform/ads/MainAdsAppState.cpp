// The main network's app-state notifier: the platform tells it when the app goes to the
// background and comes back (platform/app/Display.cpp, with the scene's OnApplicationPause), and
// it tells its subscribers.
#include <map>
#include <mutex>
#include <vector>

#include "platform/ads/MainAds.h"
#include "platform/ads/MainAdsSimulation.h"

namespace {

using MainAds::AppState;
using MainAds::AppStateEventNotifier::Handler;
using MainAds::AppStateEventNotifier::Subscription;

class Notifier {
public:
    Subscription Subscribe(Handler handler) {
        std::lock_guard lock(m_mutex);
        m_handlers.emplace(++m_last, std::move(handler));
        return m_last;
    }

    void Unsubscribe(Subscription subscription) {
        // Waits for a change being told on another thread: after this the handler is not run.
        std::lock_guard lock(m_mutex);
        m_handlers.erase(subscription);
    }

    void Change(AppState state) {
        // Held while the handlers run, so that they may subscribe and unsubscribe themselves.
        std::lock_guard lock(m_mutex);
        if (state == m_state) return;
        m_state = state;
        std::vector<Subscription> told;
        for (const auto& [subscription, handler] : m_handlers) told.push_back(subscription);
        for (Subscription subscription : told) {
            const auto found = m_handlers.find(subscription);
            if (found == m_handlers.end()) continue;
            const Handler handler = found->second;  // it may unsubscribe while it runs
            handler(state);
        }
    }

private:
    std::recursive_mutex m_mutex;
    std::map<Subscription, Handler> m_handlers;
    Subscription m_last = 0;
    AppState m_state = AppState::Foreground;
};

Notifier& TheNotifier() {
    static Notifier notifier;
    return notifier;
}

}  // namespace

namespace MainAds::AppStateEventNotifier {

Subscription Subscribe(Handler handler) {
    return TheNotifier().Subscribe(std::move(handler));
}
void Unsubscribe(Subscription subscription) {
    TheNotifier().Unsubscribe(subscription);
}

}  // namespace MainAds::AppStateEventNotifier

namespace MainAdsSimulation {

void ChangeAppState(MainAds::AppState state) {
    TheNotifier().Change(state);
}

}  // namespace MainAdsSimulation
