#pragma once

#include <cstdint>
#include <string>

#include "app/GameOptions.h"

/// How every table of a run is played: the player's habits, the ads and the game time.
struct TablePlan {
    /// 0: the scripted player's own habits (a new bet now and then, a trip to the lobby after
    /// every five minutes at the table); else the bet a player keeps at the table all along.
    int32_t bet = 80;
    double adsFill = 1.0;
    double seconds = 3600;

    /// The game's options that play the table of `seed` as the simulation does.
    Options GameOptions(uint64_t seed) const;
    /// The command line of the game that plays the same table, for a person to run.
    std::string ReplayCommand(uint64_t seed) const;
};
