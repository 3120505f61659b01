// The video ad network, simulated: the real client library cannot ship here, so this one keeps
// its contract (asynchronous events through listeners, one show at a time, a placement to load
// before each show) and takes its behaviour from VideoAdsSimulation's settings.
#include "platform/ads/VideoAds.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/VideoAdsSimulation.h"

namespace {

using namespace VideoAds;
using namespace VideoAdsSimulation;

struct Event {
    double due;
    uint64_t order;
    const void* listener;
    std::function<void()> raise;
};

struct Showing {
    std::string placement;
    ShowListener* listener;
    double start;
    double end;
    ShowOutcome outcome;
};

class Network {
public:
    ~Network() { StopThread(); }

    void Configure(const Settings& settings) {
        StopThread();
        std::lock_guard lock(m_mutex);
        m_settings = settings;
        m_random.seed(settings.seed);
        m_now = 0;
        m_init = Init::None;
        m_loaded.clear();
        m_scriptedShows.clear();
        m_scriptedLoads.clear();
        m_showing.reset();
        m_pending.clear();
        m_ready.clear();
        if (settings.thread == EventThread::Network) {
            m_stop = false;
            m_thread = std::thread([this] { RunThread(); });
        }
    }

    void ScriptShows(std::vector<ShowOutcome> outcomes) {
        std::lock_guard lock(m_mutex);
        m_scriptedShows.assign(outcomes.begin(), outcomes.end());
    }

    void ScriptLoads(std::vector<bool> fills) {
        std::lock_guard lock(m_mutex);
        m_scriptedLoads.assign(fills.begin(), fills.end());
    }

    void Initialize(std::string_view gameId, InitializationListener* listener) {
        std::lock_guard lock(m_mutex);
        if (m_init != Init::None) return;  // the first call decides
        m_init = Init::Pending;
        const bool wellFormed =
            gameId.size() == 7 &&
            std::all_of(gameId.begin(), gameId.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool succeeds = wellFormed && m_settings.initializationSucceeds;
        Schedule(m_settings.initializationSeconds, listener,
                 [this, listener, succeeds, wellFormed] {
                     {
                         std::lock_guard inner(m_mutex);
                         m_init = succeeds ? Init::Done : Init::Failed;
                     }
                     if (succeeds) {
                         listener->OnInitializationComplete();
                     } else if (!wellFormed) {
                         listener->OnInitializationFailed(InitializationError::InvalidArgument,
                                                          "the game id is not a 7-digit number");
                     } else {
                         listener->OnInitializationFailed(InitializationError::InternalError,
                                                          "the network could not be reached");
                     }
                 });
    }

    void Load(std::string_view placementId, LoadListener* listener) {
        std::lock_guard lock(m_mutex);
        std::string placement(placementId);
        if (m_init != Init::Done) {
            Schedule(0, listener, [listener, placement] {
                listener->OnAdFailedToLoad(placement, LoadError::InitializeFailed,
                                           "the network is not initialised");
            });
            return;
        }
        bool fills;
        if (!m_scriptedLoads.empty()) {
            fills = m_scriptedLoads.front();
            m_scriptedLoads.pop_front();
        } else {
            fills = std::generate_canonical<double, 53>(m_random) < m_settings.fill;
        }
        Schedule(m_settings.loadSeconds, listener, [this, listener, placement, fills] {
            if (!fills) {
                listener->OnAdFailedToLoad(placement, LoadError::NoFill, "no ad to show");
                return;
            }
            {
                std::lock_guard inner(m_mutex);
                m_loaded.insert(placement);
            }
            listener->OnAdLoaded(placement);
        });
    }

    void Show(std::string_view placementId, ShowListener* listener) {
        std::lock_guard lock(m_mutex);
        std::string placement(placementId);
        auto fail = [&](ShowError error, const char* message) {
            Schedule(0, listener, [listener, placement, error, message] {
                listener->OnShowFailure(placement, error, message);
            });
        };
        if (m_init != Init::Done) return fail(ShowError::NotInitialized, "not initialised");
        if (m_showing) return fail(ShowError::AlreadyShowing, "another ad is showing");
        if (m_loaded.erase(placement) == 0) return fail(ShowError::NotReady, "nothing loaded");
        ShowOutcome outcome = m_settings.outcome;
        if (!m_scriptedShows.empty()) {
            outcome = m_scriptedShows.front();
            m_scriptedShows.pop_front();
        }
        if (outcome == ShowOutcome::Failed)
            return fail(ShowError::VideoPlayerError, "playback failed");
        m_showing = Showing{placement, listener, m_now, m_now + m_settings.showSeconds, outcome};
        Schedule(0, listener, [listener, placement] { listener->OnShowStart(placement); });
    }

    void Forget(const void* listener) {
        std::unique_lock lock(m_mutex);
        auto mine = [listener](const Event& e) { return e.listener == listener; };
        std::erase_if(m_pending, mine);
        std::erase_if(m_ready, mine);
        if (m_showing && m_showing->listener == listener) m_showing.reset();
        m_idle.wait(lock, [&] { return m_running != listener; });
    }

    void Advance(double now) {
        std::vector<Event> due;
        {
            std::lock_guard lock(m_mutex);
            m_now = std::max(m_now, now);
            if (m_showing && m_now >= m_showing->end) EndShowLocked(m_showing->outcome);
            auto split = std::stable_partition(m_pending.begin(), m_pending.end(),
                                               [&](const Event& e) { return e.due <= m_now; });
            due.assign(std::make_move_iterator(m_pending.begin()), std::make_move_iterator(split));
            m_pending.erase(m_pending.begin(), split);
            std::stable_sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
            if (m_settings.thread == EventThread::Network) {
                m_ready.insert(m_ready.end(), std::make_move_iterator(due.begin()),
                               std::make_move_iterator(due.end()));
                m_wake.notify_one();
                return;
            }
        }
        for (Event& e : due) e.raise();
    }

    bool IsShowing() {
        std::lock_guard lock(m_mutex);
        return m_showing.has_value();
    }

    double ShowSecondsLeft() {
        std::lock_guard lock(m_mutex);
        return m_showing ? std::max(0.0, m_showing->end - m_now) : 0.0;
    }

    bool CanSkip() {
        std::lock_guard lock(m_mutex);
        if (!m_showing) return false;
        const auto& fixed = m_settings.unskippable;
        if (std::find(fixed.begin(), fixed.end(), m_showing->placement) != fixed.end())
            return false;
        return m_now - m_showing->start >= m_settings.skipAfterSeconds;
    }

    void EndShow(ShowOutcome outcome) {
        std::lock_guard lock(m_mutex);
        if (m_showing) EndShowLocked(outcome);
    }

private:
    enum class Init { None, Pending, Done, Failed };

    void Schedule(double delay, const void* listener, std::function<void()> raise) {
        m_pending.push_back({m_now + delay, m_order++, listener, std::move(raise)});
    }

    void EndShowLocked(ShowOutcome outcome) {
        const Showing show = *m_showing;
        m_showing.reset();
        const CompletionState state = outcome == ShowOutcome::Completed ? CompletionState::Completed
                                      : outcome == ShowOutcome::Skipped ? CompletionState::Skipped
                                                                        : CompletionState::Unknown;
        Schedule(0, show.listener,
                 [show, state] { show.listener->OnShowComplete(show.placement, state); });
    }

    void RunThread() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return m_stop || !m_ready.empty(); });
            if (m_stop) return;
            Event e = std::move(m_ready.front());
            m_ready.pop_front();
            m_running = e.listener;
            lock.unlock();
            e.raise();
            lock.lock();
            m_running = nullptr;
            m_idle.notify_all();
        }
    }

    void StopThread() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    Settings m_settings;
    std::mt19937_64 m_random{1};
    double m_now = 0;
    uint64_t m_order = 0;
    Init m_init = Init::None;
    std::set<std::string, std::less<>> m_loaded;
    std::deque<ShowOutcome> m_scriptedShows;
    std::deque<bool> m_scriptedLoads;
    std::optional<Showing> m_showing;
    std::vector<Event> m_pending;
    std::deque<Event> m_ready;
    const void* m_running = nullptr;
    bool m_stop = false;
    std::thread m_thread;
};

Network& TheNetwork() {
    static Network network;
    return network;
}

}  // namespace

namespace VideoAds {

std::string_view Name(InitializationError error) {
    switch (error) {
        case InitializationError::Unknown:
            return "UNKNOWN";
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

std::string_view Name(LoadError error) {
    switch (error) {
        case LoadError::Unknown:
            return "UNKNOWN";
        case LoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case LoadError::Internal:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view Name(ShowError error) {
    switch (error) {
        case ShowError::Unknown:
            return "UNKNOWN";
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case ShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

void Initialize(std::string_view gameId, bool testMode, InitializationListener* listener) {
    (void)testMode;  // the simulation behaves the same either way
    TheNetwork().Initialize(gameId, listener);
}

void Load(std::string_view placementId, LoadListener* listener) {
    TheNetwork().Load(placementId, listener);
}

void Show(std::string_view placementId, ShowListener* listener) {
    TheNetwork().Show(placementId, listener);
}

void Forget(const void* listener) {
    TheNetwork().Forget(listener);
}

}  // namespace VideoAds

namespace VideoAdsSimulation {

void Configure(const Settings& settings) {
    TheNetwork().Configure(settings);
}
void ScriptShows(std::vector<ShowOutcome> outcomes) {
    TheNetwork().ScriptShows(std::move(outcomes));
}
void ScriptLoads(std::vector<bool> fills) {
    TheNetwork().ScriptLoads(std::move(fills));
}
void Advance(double now) {
    TheNetwork().Advance(now);
}
bool IsShowing() {
    return TheNetwork().IsShowing();
}
double ShowSecondsLeft() {
    return TheNetwork().ShowSecondsLeft();
}
bool CanSkip() {
    return TheNetwork().CanSkip();
}
void EndShow(ShowOutcome outcome) {
    TheNetwork().EndShow(outcome);
}

}  // namespace VideoAdsSimulation
