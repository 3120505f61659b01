#pragma once

#include <cstdint>

#include "tools/math/BoardOdds.h"
#include "tools/math/WinDistribution.h"

/// The four kinds of board that Get_Roll_Fin settles, with their exact win distributions.
struct SpinBoards {
    WinDistribution ordinary;
    WinDistribution forcedLine;
    WinDistribution allOne;
    WinDistribution nineDifferent;
};

/// Chance that a spin takes the all-one-symbol branch of Get_Roll_Fin: below 3 out of 1000.
inline constexpr double kAllOneChance = 3.0 / 1000.0;

/// The four distributions at `bet`; every board is settled through the reel engine.
SpinBoards BuildSpinBoards(const BoardOdds& odds, int32_t bet);
