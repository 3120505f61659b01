/*
 * Builds the win distributions of the four board kinds at one bet. The ordinary and forced-line
 * ones are rescaled from odds already counted, while the other two are enumerated here, settling
 * each possible board through the reel engine.
 */
#include "tools/math/SpinBoards.h"

#include <array>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "tools/math/Settle.h"

namespace {

constexpr int32_t kSymbols = 9;

/// Get_Roll_Fin's all-one-symbol board: k = rand(0, 100); below 96 the symbol is rand(0, 6),
/// else rand(6, 9). Chances over 100 × 6 × 3.
WinDistribution AllOne(int32_t bet) {
    constexpr uint64_t kLow = 96, kOutOf = 100, kLowSymbols = 6, kHighSymbols = 3;
    WinDistribution d{bet, kOutOf * kLowSymbols * kHighSymbols, {}};
    for (int32_t symbol = 0; symbol < kSymbols; ++symbol) {
        Quor_Data::Get_All_Fin(symbol);
        Outcome o = SettleBoard(Quor_Data::Roll_Frame, bet);
        // A low symbol weighs 96 × 3 = 288 and a high one 4 × 6 = 24, so 6 × 288 + 3 × 24 = 1800
        // matches the denominator.
        o.weight = symbol < static_cast<int32_t>(kLowSymbols) ? kLow * kHighSymbols
                                                              : (kOutOf - kLow) * kLowSymbols;
        d.outcomes.push_back(o);
    }
    return d;
}

/// Get_9Roll_Fin: cell i shows (s + i) mod 9 for s = rand(0, 9).
WinDistribution NineDifferent(int32_t bet) {
    WinDistribution d{bet, kSymbols, {}};
    // The nine starts are equally likely, hence weight 1 over 9; start 7 gives 7, 8, 0, 1 and so
    // on.
    for (int32_t start = 0; start < kSymbols; ++start) {
        std::array<int32_t, 9> board = {};
        for (int32_t i = 0; i < kSymbols; ++i)
            board[static_cast<size_t>(i)] = (start + i) % kSymbols;
        Outcome o = SettleBoard(board, bet);
        o.weight = 1;
        d.outcomes.push_back(o);
    }
    return d;
}

}  // namespace

SpinBoards BuildSpinBoards(const BoardOdds& odds, int32_t bet) {
    return {odds.AtBet(odds.ordinary, bet), odds.AtBet(odds.forcedLine, bet), AllOne(bet),
            NineDifferent(bet)};
}
