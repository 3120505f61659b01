/*
 * Loads a board and a bet into the reel engine's fields, runs its settling steps in order and
 * reads back the win.
 */
#include "tools/math/Settle.h"

#include "Assets/Scripts/Game/Quor_Data.h"

void SettleFrame() {
    Quor_Data::Check_Line();
    Quor_Data::Check_RollNum();
    Quor_Data::Get_WinScore();
}

Outcome SettleBoard(const std::array<int32_t, 9>& board, int32_t bet) {
    Quor_Data::TotalBet = bet;
    Quor_Data::Roll_Frame = board;
    SettleFrame();
    return {0, Quor_Data::WinScore, Quor_Data::IsBigWin};
}
