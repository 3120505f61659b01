// The video ad network, simulated: the real client library cannot ship here, so this one keeps
// its contract (asynchronous events through listeners, one show at a time, a placement to load
// before each show) and takes its behaviour from VideoAdsSimulation's settings. The clock, the
// event queue and the network's thread are SimulatedNetwork's.
#include "platform/ads/VideoAds.h"

#include <algorithm>
#include <map>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/SimulatedNetwork.h"
#include "platform/ads/VideoAdsSimulation.h"

namespace {

using namespace VideoAds;
using namespace VideoAdsSimulation;

// The one ad on screen. Both times are on the network's clock, and the listener is a borrowed
// pointer that must stay valid until Forget or the show's last event. The outcome is used only if
// the ad runs to its end; EndShow brings its own.
struct Showing {
    std::string placement;
    ShowListener* listener;
    double start;
    double end;
    ShowOutcome outcome;
};

// Public methods take the core's lock themselves, and that mutex is not recursive, so none may be
// called with it held. Listeners are told only from scheduled events, which run outside the lock,
// so they may call back in.
class Network {
public:
    void Configure(const Settings& settings) {
        // Comes before the lock is taken: Restart locks the same mutex and joins the network's
        // thread, whose current event may need that mutex to finish.
        m_core.Restart(settings.seed);
        auto lock = m_core.Lock();
        m_settings = settings;
        m_init = Init::None;
        m_loaded.clear();
        m_scriptedShows = {};
        m_scriptedLoads = {};
        m_showing.reset();
        m_tallies.clear();
    }

    void ScriptShows(std::vector<ShowOutcome> outcomes) {
        auto lock = m_core.Lock();
        m_scriptedShows.Set(std::move(outcomes));
    }

    void ScriptLoads(std::vector<bool> fills) {
        auto lock = m_core.Lock();
        m_scriptedLoads.Set(std::move(fills));
    }

    void Initialize(std::string_view gameId, InitializationListener* listener) {
        auto lock = m_core.Lock();
        // A failed start also counts as the first call: until Configure resets the state, later
        // calls return without scheduling anything.
        if (m_init != Init::None) return;  // the first call decides
        m_init = Init::Pending;
        // "1234567" passes; "123456" and "12345a7" do not.
        const bool wellFormed =
            gameId.size() == 7 &&
            std::all_of(gameId.begin(), gameId.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool succeeds = wellFormed && m_settings.initializationSucceeds;
        Schedule(m_settings.initializationSeconds, listener,
                 [this, listener, succeeds, wellFormed] {
                     {
                         // The state changes before the listener hears of it, so a Load made from
                         // OnInitializationComplete finds the network ready. The inner scope
                         // releases the lock before that call.
                         auto inner = m_core.Lock();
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
        auto lock = m_core.Lock();
        // Copied because the event outlives this call, while the caller's view may not.
        std::string placement(placementId);
        // A start still pending counts as not initialised too: the load fails rather than waiting
        // for it. Even with a delay of 0 the failure goes through the queue, never from inside
        // this call.
        if (m_init != Init::Done) {
            Schedule(0, listener, [listener, placement] {
                listener->OnAdFailedToLoad(placement, LoadError::InitializeFailed,
                                           "the network is not initialised");
            });
            return;
        }
        // Decided at the request, so scripted fills are used up in the order of the Load calls.
        // Loads refused above use none.
        const bool fills = m_core.Fills(m_scriptedLoads, m_settings.fill);
        Schedule(m_settings.loadSeconds, listener, [this, listener, placement, fills] {
            if (!fills) {
                listener->OnAdFailedToLoad(placement, LoadError::NoFill, "no ad to show");
                return;
            }
            {
                auto inner = m_core.Lock();
                // A set, so loading a placement twice before showing it still leaves one ad. It
                // goes in before OnAdLoaded, which may therefore call Show at once.
                m_loaded.insert(placement);
            }
            listener->OnAdLoaded(placement);
        });
    }

    void Show(std::string_view placementId, ShowListener* listener) {
        auto lock = m_core.Lock();
        std::string placement(placementId);
        // Runs under the lock held by Show. The event keeps the bare message pointer, so pass
        // string literals only.
        auto fail = [&](ShowError error, const char* message) {
            ++m_tallies[placement].failed;
            Schedule(0, listener, [listener, placement, error, message] {
                listener->OnShowFailure(placement, error, message);
            });
        };
        if (m_init != Init::Done) return fail(ShowError::NotInitialized, "not initialised");
        // Checked before the loaded ad is taken, so a show refused here leaves that ad ready for a
        // later try.
        if (m_showing) return fail(ShowError::AlreadyShowing, "another ad is showing");
        // Erasing takes the ad: each show needs a new load, even when the outcome below turns out
        // to be a failure.
        if (m_loaded.erase(placement) == 0) return fail(ShowError::NotReady, "nothing loaded");
        const ShowOutcome outcome = m_scriptedShows.Next().value_or(m_settings.outcome);
        if (outcome == ShowOutcome::Failed)
            return fail(ShowError::VideoPlayerError, "playback failed");
        const double now = m_core.Now();
        // Occupies the screen at once, before OnShowStart is raised, so a second Show in between
        // is refused. Started at 10 with showSeconds 6, the ad ends at 16.
        m_showing = Showing{placement, listener, now, now + m_settings.showSeconds, outcome};
        ++m_tallies[placement].shown;
        Schedule(0, listener, [listener, placement] { listener->OnShowStart(placement); });
    }

    std::map<std::string, ShowTally> Tallies() {
        auto lock = m_core.Lock();
        return m_tallies;
    }

    // The show is cleared first, so that no later Advance or EndShow can queue a completion for a
    // listener that is gone. The lock is released in between because the core's Forget takes it
    // itself.
    void Forget(const void* listener) {
        {
            auto lock = m_core.Lock();
            if (m_showing && m_showing->listener == listener) m_showing.reset();
        }
        m_core.Forget(listener);
    }

    void Advance(double now) {
        m_core.Advance(now, [this] {
            // Runs after the clock has moved but before due events are collected, so the
            // completion goes out in this same Advance. An ad ending at 16 survives Advance(15.9)
            // and ends at Advance(16.2).
            if (m_showing && m_core.Now() >= m_showing->end) EndShowLocked(m_showing->outcome);
        });
    }

    bool IsShowing() {
        auto lock = m_core.Lock();
        return m_showing.has_value();
    }

    std::string ShowingPlacement() {
        auto lock = m_core.Lock();
        return m_showing ? m_showing->placement : std::string();
    }

    double ShowSecondsLeft() {
        auto lock = m_core.Lock();
        return m_showing ? std::max(0.0, m_showing->end - m_core.Now()) : 0.0;
    }

    bool CanSkip() {
        auto lock = m_core.Lock();
        if (!m_showing) return false;
        // Listed placements, matched by exact name, stay unskippable however long they have
        // played.
        const auto& fixed = m_settings.unskippable;
        if (std::find(fixed.begin(), fixed.end(), m_showing->placement) != fixed.end())
            return false;
        // With a start at 10 and skipAfterSeconds 3, skipping is possible from 13 on, inclusive.
        return m_core.Now() - m_showing->start >= m_settings.skipAfterSeconds;
    }

    // Does not consult CanSkip; that is left to the caller. With nothing on screen it does
    // nothing, so a repeated call queues no second completion.
    void EndShow(ShowOutcome outcome) {
        auto lock = m_core.Lock();
        if (m_showing) EndShowLocked(outcome);
    }

private:
    enum class Init { None, Pending, Done, Failed };

    // Call with the lock held. The thread is picked from the settings when the event is queued,
    // and the listener doubles as the owner that Forget looks for.
    void Schedule(double delay, const void* listener, std::function<void()> raise) {
        m_core.Schedule(delay, listener,
                        m_settings.thread == EventThread::Network
                            ? SimulatedNetwork::Thread::Network
                            : SimulatedNetwork::Thread::Main,
                        std::move(raise));
    }

    // Needs the lock and a show on screen. The copy is taken because the reset destroys the
    // original, and the screen is freed before the listener is told, so OnShowComplete may start
    // another loaded ad.
    void EndShowLocked(ShowOutcome outcome) {
        const Showing show = *m_showing;
        m_showing.reset();
        if (outcome == ShowOutcome::Completed) ++m_tallies[show.placement].completed;
        // Failed has no counterpart among the completion states, so ending a running show with it
        // reports Unknown.
        const CompletionState state = outcome == ShowOutcome::Completed ? CompletionState::Completed
                                      : outcome == ShowOutcome::Skipped ? CompletionState::Skipped
                                                                        : CompletionState::Unknown;
        Schedule(0, show.listener,
                 [show, state] { show.listener->OnShowComplete(show.placement, state); });
    }

    Settings m_settings;
    Init m_init = Init::None;
    // Entries appear on first use, so a placement whose shows were all refused is listed too, with
    // only failures.
    std::map<std::string, ShowTally> m_tallies;
    std::set<std::string, std::less<>> m_loaded;
    Script<ShowOutcome> m_scriptedShows;
    Script<bool> m_scriptedLoads;
    std::optional<Showing> m_showing;
    // Last, so that its thread has stopped before the state it reaches goes.
    SimulatedNetwork m_core;
};

// Built on first use and shared by the game-facing and the simulation functions below.
Network& TheNetwork() {
    static Network network;
    return network;
}

}  // namespace

namespace VideoAds {

// The switches in these functions have no default, which lets compilers warn about an unhandled
// enumerator; the final return covers values outside the enum. The views point to literals and
// stay valid.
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

// Matched by address against the pointer given with the request. An object with several listener
// bases can have a different address for each, so forget it through every base it was passed as.
void Forget(const void* listener) {
    TheNetwork().Forget(listener);
}

}  // namespace VideoAds

namespace VideoAdsSimulation {

// Queued events are dropped unheard, and Initialize must succeed again before anything loads.
void Configure(const Settings& settings) {
    TheNetwork().Configure(settings);
}
void ScriptShows(std::vector<ShowOutcome> outcomes) {
    TheNetwork().ScriptShows(std::move(outcomes));
}
void ScriptLoads(std::vector<bool> fills) {
    TheNetwork().ScriptLoads(std::move(fills));
}
// With events on the main thread, listeners run inside this call. What they schedule in turn waits
// for the next Advance, even at delay 0.
void Advance(double now) {
    TheNetwork().Advance(now);
}
bool IsShowing() {
    return TheNetwork().IsShowing();
}
std::string ShowingPlacement() {
    return TheNetwork().ShowingPlacement();
}
double ShowSecondsLeft() {
    return TheNetwork().ShowSecondsLeft();
}
bool CanSkip() {
    return TheNetwork().CanSkip();
}
// The outcome given here replaces the one chosen when the show began.
void EndShow(ShowOutcome outcome) {
    TheNetwork().EndShow(outcome);
}
std::map<std::string, ShowTally> Tallies() {
    return TheNetwork().Tallies();
}

}  // namespace VideoAdsSimulation
