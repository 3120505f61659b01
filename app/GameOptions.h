#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/device/Language.h"
#include "platform/store/SettingsStore.h"

/// The game's fixed step, in seconds: --seconds counts in it.
constexpr float kFixedStep = 0.02f;

/// What the command line asks of the game.
struct Options {
    bool headless = false;
    bool fullScreen = false;
    uint64_t seed = 1;
    std::optional<uint64_t> steps;  // none: headless 500, a window until it is closed
    std::optional<SystemLanguage> language;
    std::string screenshot;
    std::string screenshotDir;
    std::string dataFile = SettingsStore::DefaultFile();
    std::string resources = GLIMMER_RESOURCES_DIR;
    /// "game" from the loading screen, "table" straight to the table, or "demo".
    std::string scene = "game";
    bool autoplay = false;
    /// Seconds the scripted player stays at a table before going back to the lobby.
    float leaveAfter = 300;
    /// The bet the scripted player keeps all along (a bet the bet button reaches from the lowest
    /// one); 0: it changes the bet now and then.
    int32_t bet = 0;
    /// Settings of both simulated ad networks, for every kind of ad: the chance that a load
    /// fills, and whether their events come on the main thread or a thread of their own.
    double adsFill = 1.0;
    bool adsOnNetworkThread = false;
};

/// Reads the game's command line into `options`. None when the game may run; otherwise the
/// status to exit with: 0 once the help text is on `out`, 2 once the error is on `err`.
std::optional<int> ParseOptions(int argc, const char* const argv[], Options& options,
                                std::ostream& out, std::ostream& err);
