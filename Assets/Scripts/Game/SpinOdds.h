#pragma once

#include <array>
#include <cstddef>

#include "Assets/Scripts/Game/Quor_Data.h"

/// What a spin pays on average, from the board the reel engine is about to draw: a spin's
/// expected win without the noise of its draw. Pays are in line bets (the bet / 8), the unit the
/// engine pays in. The means are exact for the engine's weight lists (to double precision);
/// tests/tools/math checks them against glimmerdrop-math's enumeration of every board.
namespace SpinOdds {

/// Chance that a spin takes the all-one-symbol branch of Get_Roll_Fin instead of its board: below
/// 3 out of 1000.
inline constexpr double kAllOneChance = 3.0 / 1000.0;

/// Mean pay of the all-one-symbol board (Get_All_Fin of a drawn symbol).
inline constexpr double kAllOneMean = 37528.533333333333;

/// Mean pay of each board kind, by SpinBoard.
inline constexpr std::array<double, 3> kBoardMean = {13.061429706306402, 211.11244660424327,
                                                     200.0};

/// The expected pay of a spin that was to draw `board`.
constexpr double ExpectedLineBets(SpinBoard board) {
    return kAllOneChance * kAllOneMean +
           (1 - kAllOneChance) * kBoardMean[static_cast<size_t>(board)];
}

}  // namespace SpinOdds
