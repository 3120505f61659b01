#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/ShowTally.h"

/// Control of the simulated video ad network behind VideoAds: how it fills, how long things take,
/// how shows end and on which thread its events arrive. The app and the tests set it; game code
/// never sees it.
namespace VideoAdsSimulation {

enum class ShowOutcome { Completed, Skipped, Unknown, Failed };
enum class EventThread { Main, Network };

struct Settings {
    bool initializationSucceeds = true;
    /// Chance that a load finds an ad.
    double fill = 1.0;
    double initializationSeconds = 0.5;
    double loadSeconds = 1.0;
    /// How long a shown ad plays before it ends on its own.
    double showSeconds = 6.0;
    ShowOutcome outcome = ShowOutcome::Completed;
    /// Main: events arrive inside Advance. Network: on a thread of the network's own.
    EventThread thread = EventThread::Main;
    /// Placements whose ads the player cannot skip (rewarded videos); the others can be
    /// skipped once they have played for skipAfterSeconds.
    std::vector<std::string> unskippable = {"Rewarded_Android", "Rewarded_iOS"};
    double skipAfterSeconds = 3.0;
    uint64_t seed = 1;
};

/// Starts a fresh network (as at process start) with these settings.
void Configure(const Settings& settings);
/// The outcomes of the next shows, in order, before the settings' outcome applies again.
void ScriptShows(std::vector<ShowOutcome> outcomes);
/// Whether each of the next loads fills, in order, before the settings' fill applies again.
void ScriptLoads(std::vector<bool> fills);
/// Moves the network's clock to `now` (seconds, the game clock) and raises what is due.
/// Call it on the main thread every frame.
void Advance(double now);
/// True while an ad is on screen.
bool IsShowing();
/// The placement of the ad on screen; empty when none is.
std::string ShowingPlacement();
/// Seconds left of the ad on screen.
double ShowSecondsLeft();
/// Whether the player may skip the ad on screen now.
bool CanSkip();
/// Ends the ad on screen now (the player closed or skipped it).
void EndShow(ShowOutcome outcome);
/// How the shows went since Configure, by placement.
std::map<std::string, ShowTally> Tallies();

}  // namespace VideoAdsSimulation
