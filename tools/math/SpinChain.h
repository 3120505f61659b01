#pragma once

#include <optional>
#include <vector>

/// The reel engine's counters as a Markov chain over the spins. What a spin settles depends on
/// NoWin_Cnt (above 4: the forced line) and on the spins left until NowPlay_Cnt reaches
/// Next_9Type_Cnt (none left: the nine-different board), so a state holds exactly these two.
namespace SpinChain {

/// Losses in a row 0 to 5; 5 stands for "above 4", where every value draws the same board.
inline constexpr int kNoWinStates = 6;
/// Spins left before the nine-different board, 0 (due now) to 58 (just after one came).
inline constexpr int kToNineStates = 59;
inline constexpr int kStates = kNoWinStates * kToNineStates;

inline constexpr int StateIndex(int noWin, int toNine) {
    return noWin * kToNineStates + toNine;
}

/// Which of the two mechanisms run; both do in the game.
struct Rules {
    bool pityLine = true;
    bool nineDifferent = true;
};

/// For each kind of board (or long-run share of spins that settle it).
struct PerBoard {
    double ordinary = 0;
    double forcedLine = 0;
    double allOne = 0;
    double nineDifferent = 0;
};

struct Solution {
    /// Long-run chance of each state before a spin, by StateIndex.
    std::vector<double> stationary;
    /// Long-run share of spins that settle each kind of board.
    PerBoard shares;
    /// The most spins in a row that can lose; empty where no number bounds it.
    std::optional<int> longestLosingStreak;
};

/// Solves the chain exactly (one linear system) given each board kind's chance to pay nothing.
Solution Solve(const PerBoard& lossChance, Rules rules);

}  // namespace SpinChain
