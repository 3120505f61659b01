#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

/// The values a test lines up for the next requests of one kind, used before the settings apply
/// again. Guarded by the lock of the network that holds it.
template <class T>
class Script {
public:
    void Set(std::vector<T> next) { m_next.assign(next.begin(), next.end()); }
    /// The next scripted value, none once the script has run out.
    std::optional<T> Next() {
        if (m_next.empty()) return std::nullopt;
        T value = m_next.front();
        m_next.pop_front();
        return value;
    }

private:
    std::deque<T> m_next;
};

/// What both simulated ad networks run on: a clock that the game moves, a queue of events due
/// at times on it, raised on the main thread or on a thread of the network's own, and the draws
/// of fills. One mutex guards it and the state of the network that owns it: the calls marked
/// "locked" want it held, the others take it themselves.
class SimulatedNetwork {
public:
    enum class Thread { Main, Network };
    /// Whom an event is for: Forget drops everything of one owner.
    using Owner = const void*;

    SimulatedNetwork() = default;
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;
    ~SimulatedNetwork() { StopThread(); }

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

    /// As at process start: the clock at 0, nothing queued, fills drawn from `seed`. An event
    /// the network's thread is raising is finished first.
    void Restart(uint64_t seed);

    /// Locked: seconds on the network's clock.
    double Now() const { return m_now; }
    /// Locked: `raise` runs `delay` seconds from now, on `thread`, outside the lock.
    void Schedule(double delay, Owner owner, Thread thread, std::function<void()> raise);
    /// Locked: whether a load fills, from the script or else by a draw at chance `fill`.
    bool Fills(Script<bool>& script, double fill);

    /// Moves the clock to `now` (never back), runs `atNow` with the lock held (what the time
    /// itself ends, such as a show), then raises what is due: the main thread's events here, one
    /// after the other in the order they fell due; the others go to the network's thread. Call
    /// it on the main thread.
    void Advance(double now, const std::function<void()>& atNow);
    /// Drops the owner's pending events and waits for the one the network's thread may be
    /// raising for it, unless called from that very thread.
    void Forget(Owner owner);

private:
    struct Event {
        double due;
        uint64_t order;
        Owner owner;
        Thread thread;
        std::function<void()> raise;
    };

    void RunThread();
    void StopThread();

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::mt19937_64 m_random{1};
    double m_now = 0;
    uint64_t m_order = 0;
    std::vector<Event> m_pending;
    std::deque<Event> m_mainReady, m_networkReady;
    Owner m_running = nullptr;
    bool m_stop = false;
    std::thread m_thread;
};
