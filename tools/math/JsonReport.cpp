/*
 * Turns a finished MathReport into indented JSON text without computing new statistics beyond
 * simple complements and the line bet. JsonReport builds the whole tree in memory from three
 * helpers: Figures for one win distribution, Run for a long run with its rules and board shares,
 * and Check for a Monte Carlo estimate beside its exact value. The game and its variants go
 * through the same helper, so a reader can parse them alike. The key names are the contract with
 * whoever reads the output.
 */
#include <nlohmann/json.hpp>

#include "tools/math/ReportWriters.h"

namespace {

using nlohmann::json;

// The bins form an array of labelled objects, which keeps them in kBinLabels order; the keys of a
// plain json object are sorted by name instead.
json Figures(const WinFigures& f) {
    json bins = json::array();
    for (size_t i = 0; i < kBinCount; ++i)
        bins.push_back({{"bets", kBinLabels[i]}, {"chance", f.bins[i]}});
    return {{"no_win", f.noWin},
            {"mean", f.mean},
            {"sd", f.Sd()},
            {"big_win", f.bigWin},
            {"bins", bins}};
}

// The hit frequency is the complement of the no-win chance: a noWin of 0.7 gives 0.3. Return,
// deviation and big-win chance appear again under "distribution", beside the bins.
json Run(const LongRun& r) {
    return {{"name", r.name},
            {"pity_line", r.rules.pityLine},
            {"nine_different", r.rules.nineDifferent},
            {"rtp", r.figures.mean},
            {"hit_frequency", 1 - r.figures.noWin},
            {"big_win_frequency", r.figures.bigWin},
            {"sd", r.figures.Sd()},
            // null: no number bounds the streak
            {"longest_losing_streak",
             r.longestLosingStreak ? json(*r.longestLosingStreak) : json(nullptr)},
            {"shares",
             {{"ordinary", r.shares.ordinary},
              {"forced_line", r.shares.forcedLine},
              {"all_one", r.shares.allOne},
              {"nine_different", r.shares.nineDifferent}}},
            {"distribution", Figures(r.figures)}};
}

// `exact` must be in the same unit as the estimate, bets per draw. The two bounds in braces become
// a two-element array, low first.
json Check(const Estimate& e, double exact) {
    return {{"draws", e.draws},
            {"estimate", e.mean},
            {"ci99", {e.low, e.high}},
            {"exact", exact},
            {"inside", e.Contains(exact)},
            {"hit_frequency", e.hitFrequency},
            {"big_win_frequency", e.bigWinFrequency}};
}

}  // namespace

// The estimates' busySeconds is left out, so the text does not vary with how long the run took.
std::string JsonReport(const MathReport& r) {
    json variants = json::array();
    for (const LongRun& v : r.variants) variants.push_back(Run(v));
    json levels = json::array();
    for (const BetLevel& l : r.betLevels)
        levels.push_back({{"bet", l.bet},
                          {"line_bet", l.bet / 8},
                          {"rtp", l.longRun.mean},
                          {"hit_frequency", 1 - l.longRun.noWin},
                          {"big_win_frequency", l.longRun.bigWin},
                          {"sd", l.longRun.Sd()}});
    const json out = {{"bet", r.bet},
                      {"boards",
                       {{"ordinary", Figures(r.boards.ordinary)},
                        {"forced_line", Figures(r.boards.forcedLine)},
                        {"all_one", Figures(r.boards.allOne)},
                        {"nine_different", Figures(r.boards.nineDifferent)}}},
                      {"long_run", Run(r.longRun)},
                      {"variants", variants},
                      {"pity_line_moves_rtp", r.pityLineMoves},
                      {"nine_different_moves_rtp", r.nineDifferentMoves},
                      {"bet_levels", levels},
                      {"largest_bet_level_gap", r.largestBetLevelGap},
                      {"monte_carlo",
                       {{"seed", r.seed},
                        {"batches", MonteCarlo::kBatches},
                        {"spins", Check(r.spins, r.longRun.figures.mean)},
                        {"ordinary_boards", Check(r.ordinaryBoards, r.boards.ordinary.mean)}}}};
    return out.dump(2) + "\n";
}
