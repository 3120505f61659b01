/*
 * Assembles the report from exact board odds and then checks it by simulation. For each bet the
 * odds become win distributions per kind of board; SolveLongRun takes their no-win chances to find
 * how often each kind comes up, and mixes their figures by those shares. BuildReport does this for
 * the game, for three rule variants and for each bet level, and last runs the Monte Carlo
 * estimates at the lowest bet.
 */
#include "tools/math/MathReport.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/Game/Quor_Data.h"

namespace {

/// BetMax at its highest, once the credit has passed 100,000,000.
constexpr int32_t kHighestBet = 40960;

BoardFigures Figures(const SpinBoards& b) {
    return {Summarise(b.ordinary), Summarise(b.forcedLine), Summarise(b.allOne),
            Summarise(b.nineDifferent)};
}

// The largest absolute difference over no-win chance, mean, deviation, big-win chance and the
// bins. It mixes chances with amounts in bets, so it shows agreement and is no measure of one
// quantity.
double Gap(const WinFigures& a, const WinFigures& b) {
    double gap = std::max({std::fabs(a.noWin - b.noWin), std::fabs(a.mean - b.mean),
                           std::fabs(a.Sd() - b.Sd()), std::fabs(a.bigWin - b.bigWin)});
    for (size_t i = 0; i < kBinCount; ++i) gap = std::max(gap, std::fabs(a.bins[i] - b.bins[i]));
    return gap;
}

}  // namespace

bool MathReport::Agrees() const {
    return spins.Contains(longRun.figures.mean) && ordinaryBoards.Contains(boards.ordinary.mean);
}

std::vector<int32_t> BetLevels() {
    std::vector<int32_t> levels;
    // OneBet must be positive, since doubling zero would never pass the limit. The last level is
    // the largest doubling not above kHighestBet, which need not be that bet itself.
    for (int32_t bet = Quor_Data::OneBet; bet <= kHighestBet; bet *= 2) levels.push_back(bet);
    return levels;
}

LongRun SolveLongRun(const SpinBoards& boards, const std::string& name, SpinChain::Rules rules) {
    const BoardFigures f = Figures(boards);
    // The chain needs just the no-win chances, in the order ordinary, forced line, all one, nine
    // different.
    const SpinChain::Solution chain = SpinChain::Solve(
        {f.ordinary.noWin, f.forcedLine.noWin, f.allOne.noWin, f.nineDifferent.noWin}, rules);
    const SpinChain::PerBoard& s = chain.shares;
    return {name, rules,
            Mix({{s.ordinary, f.ordinary},
                 {s.forcedLine, f.forcedLine},
                 {s.allOne, f.allOne},
                 {s.nineDifferent, f.nineDifferent}}),
            s, chain.longestLosingStreak};
}

MathReport BuildReport(const BoardOdds& odds, const ReportOptions& options) {
    MathReport r;
    r.bet = Quor_Data::OneBet;
    const SpinBoards boards = BuildSpinBoards(odds, r.bet);
    r.boards = Figures(boards);
    r.longRun = SolveLongRun(boards, "the game", {});
    // The rules read {pityLine, nineDifferent}. The differences below pick variants by position,
    // so this order must stay.
    r.variants = {SolveLongRun(boards, "without the pity line", {false, true}),
                  SolveLongRun(boards, "without the nine-different board", {true, false}),
                  SolveLongRun(boards, "without both", {false, false})};
    r.pityLineMoves = r.longRun.figures.mean - r.variants[0].figures.mean;
    r.nineDifferentMoves = r.longRun.figures.mean - r.variants[1].figures.mean;
    for (int32_t bet : BetLevels()) {
        const LongRun level = SolveLongRun(BuildSpinBoards(odds, bet), "", {});
        // Starts with the lowest bet, whose gap to the long run above is zero.
        r.betLevels.push_back({bet, level.figures});
        r.largestBetLevelGap =
            std::max(r.largestBetLevelGap, Gap(level.figures, r.longRun.figures));
    }
    r.seed = options.seed;
    r.spins = MonteCarlo::Spins(options.spins, options.seed, options.workers);
    r.ordinaryBoards =
        MonteCarlo::Boards(odds.weights, options.boards, options.seed, options.workers);
    return r;
}
