#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/math/BoardOdds.h"
#include "tools/math/MonteCarlo.h"
#include "tools/math/SpinBoards.h"
#include "tools/math/SpinChain.h"
#include "tools/math/WinDistribution.h"

/// The figures of each kind of board, in bets.
struct BoardFigures {
    WinFigures ordinary;
    WinFigures forcedLine;
    WinFigures allOne;
    WinFigures nineDifferent;
};

/// The long run of the whole mechanism, or of it without the pity line or the nine-different
/// board.
struct LongRun {
    std::string name;
    SpinChain::Rules rules;
    WinFigures figures;
    SpinChain::PerBoard shares;
    std::optional<int> longestLosingStreak;
};

struct BetLevel {
    int32_t bet = 0;
    WinFigures longRun;
};

struct MathReport {
    int32_t bet = 0;
    BoardFigures boards;
    /// The game as it is.
    LongRun longRun;
    /// Without the pity line, without the nine-different board, without both.
    std::vector<LongRun> variants;
    /// How much each mechanism adds to the long-run return, in bets per spin.
    double pityLineMoves = 0;
    double nineDifferentMoves = 0;
    std::vector<BetLevel> betLevels;
    /// The largest gap between any bet level's long-run figure and the lowest bet's.
    double largestBetLevelGap = 0;
    uint64_t seed = 0;
    Estimate spins;
    Estimate ordinaryBoards;

    /// Both Monte Carlo intervals contain the exact figures.
    bool Agrees() const;
};

struct ReportOptions {
    uint64_t spins = 50'000'000;
    uint64_t boards = 10'000'000;
    uint64_t seed = 1;
    int workers = 1;
};

/// The bets the bet button reaches: the lowest bet doubled up to the highest BetMax.
std::vector<int32_t> BetLevels();

/// The long-run figures of the spins at one bet under the rules.
LongRun SolveLongRun(const SpinBoards& boards, const std::string& name, SpinChain::Rules rules);

/// The whole report over the exact odds, with its Monte Carlo cross-checks: Get_Roll_Fin spins
/// (which draw from FinList_M1) and Get_Normal_Fin boards from the odds' own weight list.
MathReport BuildReport(const BoardOdds& odds, const ReportOptions& options);
