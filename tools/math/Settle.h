#pragma once

#include <array>
#include <cstdint>

#include "tools/math/WinDistribution.h"

/// Settles Quor_Data::Roll_Frame at Quor_Data::TotalBet through the reel engine's own steps, as
/// Get_Roll_Fin does after choosing the board: WinScore and IsBigWin hold the result.
void SettleFrame();

/// Settles the board at `bet` and returns its win (weight left 0).
Outcome SettleBoard(const std::array<int32_t, 9>& board, int32_t bet);
