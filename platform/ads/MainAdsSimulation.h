#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/MainAds.h"
#include "platform/ads/ShowTally.h"

/// Control of the simulated main ad network behind MainAds: how each kind of ad fills, how long
/// things take, how shows end and on which thread events arrive. The app and the tests set it;
/// game code never sees it.
namespace MainAdsSimulation {

/// What the network's rewarded units pay.
inline const MainAds::Reward kReward{"coins", 10};

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
inline constexpr AdKind kAdKinds[] = {AdKind::Interstitial, AdKind::Rewarded,
                                      AdKind::RewardedInterstitial, AdKind::AppOpen,
                                      AdKind::Banner};
enum class EventThread { Main, Network };
/// How a full-screen show ends: the player watches it to the end, closes it early (no reward),
/// or it cannot open.
enum class ShowOutcome { Watched, ClosedEarly, FailedToOpen };

struct KindSettings {
    /// Chance that a load finds an ad.
    double fill = 1.0;
    double loadSeconds = 1.0;
    /// How long a full-screen ad plays (a banner: how long its landing page stays open).
    double showSeconds = 5.0;
    /// How full-screen shows end.
    ShowOutcome outcome = ShowOutcome::Watched;
    /// When a player who closes early does so, in seconds after the ad opened.
    double closeEarlySeconds = 1.0;
    /// What each full-screen impression earns, in micros of US dollars.
    int64_t valueMicros = 1500;
    /// Main: events arrive inside Advance. Network: on a thread of the network's own.
    EventThread thread = EventThread::Main;
};

struct Settings {
    double initializationSeconds = 0.5;
    EventThread initializationThread = EventThread::Main;
    KindSettings interstitial, rewarded, rewardedInterstitial, appOpen, banner;
    uint64_t seed = 1;

    KindSettings& Of(AdKind kind);
    const KindSettings& Of(AdKind kind) const;
};

/// Starts a fresh network (as at process start) with these settings.
void Configure(const Settings& settings);
/// Whether each of the kind's next loads fills, in order, before the settings' fill applies
/// again.
void ScriptLoads(AdKind kind, std::vector<bool> fills);
/// The outcomes of the next shows of a full-screen kind, in order, before the settings' outcome
/// applies again.
void ScriptShows(AdKind kind, std::vector<ShowOutcome> outcomes);
/// Moves the network's clock to `now` (seconds, the game clock), raises what is due and runs
/// the actions handed to RunOnMainThread. Call it on the main thread every frame.
void Advance(double now);

/// Feeds the app-state notifier: the app went to the background or came back (it starts in the
/// foreground). Call it on the main thread; a repeat of the current state is no change.
void ChangeAppState(MainAds::AppState state);
/// The last value passed to MainAds::SetiOSAppPauseOnBackground.
bool PausesAppOnIosBackground();

/// The unit id of the kind's last load (a banner's: the one it was made with).
std::string LastLoadedUnit(AdKind kind);
/// How the kind's full-screen shows went since Configure.
ShowTally Tally(AdKind kind);

/// The kind of the full-screen ad on screen, if one is.
std::optional<AdKind> Showing();
/// Seconds left until the ad on screen has been watched to the end.
double ShowSecondsLeft();
/// The player closes the ad on screen now: a rewarded ad closed before its end pays nothing.
void CloseShow();
/// The player presses the ad on screen.
void ClickShow();

/// The banner strip on screen: a visible banner that has loaded, at the bottom edge, centred.
std::optional<MainAds::AdSize> VisibleBanner();
/// The player presses the visible banner: its landing page opens for the banner kind's
/// showSeconds.
void ClickBanner();

}  // namespace MainAdsSimulation
