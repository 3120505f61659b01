#pragma once

#include <cstdint>

#include "Assets/Scripts/Game/SpinOdds.h"
#include "tools/math/BoardOdds.h"
#include "tools/math/WinDistribution.h"

/// The four kinds of board that Get_Roll_Fin settles, with their exact win distributions.
struct SpinBoards {
    WinDistribution ordinary;
    WinDistribution forcedLine;
    WinDistribution allOne;
    WinDistribution nineDifferent;
};

using SpinOdds::kAllOneChance;

/// The four distributions at `bet`; every board is settled through the reel engine.
SpinBoards BuildSpinBoards(const BoardOdds& odds, int32_t bet);
