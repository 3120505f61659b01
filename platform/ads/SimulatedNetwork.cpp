#include "platform/ads/SimulatedNetwork.h"

#include <algorithm>
#include <iterator>

namespace {

/// Moves the events of `owner` from `events` to the end of `out`, keeping the others in order.
template <class Events, class Event>
void MoveOut(Events& events, const void* owner, std::vector<Event>& out) {
    auto kept = std::stable_partition(events.begin(), events.end(),
                                      [owner](const Event& e) { return e.owner != owner; });
    std::move(kept, events.end(), std::back_inserter(out));
    events.erase(kept, events.end());
}

}  // namespace

void SimulatedNetwork::Restart(uint64_t seed) {
    StopThread();
    // Declared before the lock, so destroyed after it is released: what the events hold may
    // call back into the network as it goes.
    std::vector<Event> dropped;
    std::lock_guard lock(m_mutex);
    m_random.seed(seed);
    m_now = 0;
    dropped.swap(m_pending);
    std::move(m_mainReady.begin(), m_mainReady.end(), std::back_inserter(dropped));
    std::move(m_networkReady.begin(), m_networkReady.end(), std::back_inserter(dropped));
    m_mainReady.clear();
    m_networkReady.clear();
}

void SimulatedNetwork::Schedule(double delay, Owner owner, Thread thread,
                                std::function<void()> raise) {
    // Started on first use: a network whose events all come on the main thread needs none.
    if (thread == Thread::Network && !m_thread.joinable()) {
        m_stop = false;
        m_thread = std::thread([this] { RunThread(); });
    }
    m_pending.push_back({m_now + delay, m_order++, owner, thread, std::move(raise)});
}

bool SimulatedNetwork::Fills(Script<bool>& script, double fill) {
    if (const std::optional<bool> scripted = script.Next()) return *scripted;
    return std::generate_canonical<double, 53>(m_random) < fill;
}

void SimulatedNetwork::Advance(double now, const std::function<void()>& atNow) {
    std::unique_lock lock(m_mutex);
    m_now = std::max(m_now, now);
    atNow();
    auto split = std::stable_partition(m_pending.begin(), m_pending.end(),
                                       [&](const Event& e) { return e.due <= m_now; });
    std::stable_sort(m_pending.begin(), split, [](const Event& a, const Event& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    bool forNetwork = false;
    for (auto e = m_pending.begin(); e != split; ++e) {
        forNetwork |= e->thread == Thread::Network;
        (e->thread == Thread::Main ? m_mainReady : m_networkReady).push_back(std::move(*e));
    }
    m_pending.erase(m_pending.begin(), split);
    if (forNetwork) m_wake.notify_one();
    // One at a time, so that an event which forgets an owner stops that owner's next ones.
    while (!m_mainReady.empty()) {
        {
            Event e = std::move(m_mainReady.front());
            m_mainReady.pop_front();
            lock.unlock();
            e.raise();
        }  // what the event holds goes outside the lock
        lock.lock();
    }
}

void SimulatedNetwork::Forget(Owner owner) {
    std::vector<Event> dropped;  // destroyed once the lock is released, as in Restart
    std::unique_lock lock(m_mutex);
    MoveOut(m_pending, owner, dropped);
    MoveOut(m_mainReady, owner, dropped);
    MoveOut(m_networkReady, owner, dropped);
    if (std::this_thread::get_id() == m_thread.get_id()) return;
    m_idle.wait(lock, [&] { return m_running != owner; });
}

void SimulatedNetwork::RunThread() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] { return m_stop || !m_networkReady.empty(); });
        if (m_stop) return;
        {
            Event e = std::move(m_networkReady.front());
            m_networkReady.pop_front();
            m_running = e.owner;
            lock.unlock();
            e.raise();
        }
        lock.lock();
        m_running = nullptr;
        m_idle.notify_all();
    }
}

void SimulatedNetwork::StopThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}
