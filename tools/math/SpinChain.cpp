#include "tools/math/SpinChain.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "tools/math/SpinBoards.h"

namespace SpinChain {
namespace {

/// Next_9Type_Cnt = rand(20, 60) with NowPlay_Cnt 1 after the spin: 19 to 58 spins to go.
constexpr int kFewestToNine = 19;
/// A fresh process draws Next_9Type_Cnt = rand(5, 10) with NowPlay_Cnt 0.
constexpr int kFirstToNine = 5, kLastFirstToNine = 9;

enum Board { kOrdinary, kForced, kAllOne, kNine };

/// The field of each kind of board, by Board.
constexpr double PerBoard::*kOf[] = {&PerBoard::ordinary, &PerBoard::forcedLine, &PerBoard::allOne,
                                     &PerBoard::nineDifferent};

using Emit = std::function<void(Board board, int next, double chance, bool loses)>;

/// Every way a spin from the state can go, in the order of Get_Roll_Fin's steps.
void Transitions(int state, const PerBoard& loss, Rules rules, const Emit& emit) {
    const int noWin = state / kToNineStates, toNine = state % kToNineStates;
    const bool due = rules.nineDifferent && toNine == 0;
    const Board drawn = due ? kNine : rules.pityLine && noWin >= 5 ? kForced : kOrdinary;
    // Without the nine-different board the count of spins to go is not kept.
    const int nextToNine = rules.nineDifferent ? std::max(toNine - 1, 0) : 0;
    const int lost = std::min(noWin + 1, kNoWinStates - 1);
    const auto both = [&](Board board, int toGo, double chance) {
        const double q = loss.*kOf[board];
        emit(board, StateIndex(0, toGo), chance * (1 - q), false);
        emit(board, StateIndex(lost, toGo), chance * q, true);
    };
    // The all-one-symbol board skips the other steps, the nine-different test included.
    both(kAllOne, nextToNine, kAllOneChance);
    if (drawn != kNine) {
        both(drawn, nextToNine, 1 - kAllOneChance);
        return;
    }
    const int choices = kToNineStates - kFewestToNine;
    for (int toGo = kFewestToNine; toGo < kToNineStates; ++toGo)
        both(kNine, toGo, (1 - kAllOneChance) / choices);
}

/// Solves pi = pi P with sum(pi) = 1 by Gaussian elimination with partial pivoting.
std::vector<double> Stationary(const PerBoard& loss, Rules rules) {
    using Wide = long double;
    std::vector<std::vector<Wide>> a(kStates, std::vector<Wide>(kStates + 1, 0));
    for (int from = 0; from < kStates; ++from) {
        a[static_cast<size_t>(from)][static_cast<size_t>(from)] -= 1;
        Transitions(from, loss, rules, [&](Board, int to, double chance, bool) {
            a[static_cast<size_t>(to)][static_cast<size_t>(from)] += chance;
        });
    }
    // One balance equation is implied by the others; the sum takes its place.
    for (int j = 0; j < kStates; ++j) a[0][static_cast<size_t>(j)] = 1;
    a[0][kStates] = 1;
    for (size_t col = 0; col < kStates; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < kStates; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (a[pivot][col] == 0) throw std::runtime_error("the spin chain has no single long run");
        std::swap(a[col], a[pivot]);
        for (size_t r = 0; r < kStates; ++r) {
            if (r == col || a[r][col] == 0) continue;
            const Wide f = a[r][col] / a[col][col];
            for (size_t c = col; c <= kStates; ++c) a[r][c] -= f * a[col][c];
        }
    }
    std::vector<double> pi(kStates);
    for (size_t i = 0; i < kStates; ++i) pi[i] = static_cast<double>(a[i][kStates] / a[i][i]);
    return pi;
}

/// States a fresh process can reach.
std::vector<bool> Reachable(const PerBoard& loss, Rules rules) {
    std::vector<bool> seen(kStates, false);
    std::vector<int> stack;
    const int first = rules.nineDifferent ? kFirstToNine : 0;
    const int last = rules.nineDifferent ? kLastFirstToNine : 0;
    for (int toNine = first; toNine <= last; ++toNine) stack.push_back(StateIndex(0, toNine));
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        if (seen[static_cast<size_t>(s)]) continue;
        seen[static_cast<size_t>(s)] = true;
        Transitions(s, loss, rules, [&](Board, int to, double chance, bool) {
            if (chance > 0) stack.push_back(to);
        });
    }
    return seen;
}

/// The longest run of losing spins through reachable states; empty when losses can cycle.
std::optional<int> LongestLosingStreak(const PerBoard& loss, Rules rules) {
    const std::vector<bool> reachable = Reachable(loss, rules);
    enum Mark { kNew, kOpen, kDone };
    std::vector<Mark> mark(kStates, kNew);
    std::vector<int> longest(kStates, 0);
    bool cycle = false;
    std::function<void(int)> visit = [&](int s) {
        mark[static_cast<size_t>(s)] = kOpen;
        Transitions(s, loss, rules, [&](Board, int to, double chance, bool loses) {
            if (!loses || chance <= 0 || cycle) return;
            if (mark[static_cast<size_t>(to)] == kOpen) {
                cycle = true;
                return;
            }
            if (mark[static_cast<size_t>(to)] == kNew) visit(to);
            longest[static_cast<size_t>(s)] =
                std::max(longest[static_cast<size_t>(s)], 1 + longest[static_cast<size_t>(to)]);
        });
        mark[static_cast<size_t>(s)] = kDone;
    };
    int best = 0;
    for (int s = 0; s < kStates && !cycle; ++s) {
        if (!reachable[static_cast<size_t>(s)]) continue;
        if (mark[static_cast<size_t>(s)] == kNew) visit(s);
        best = std::max(best, longest[static_cast<size_t>(s)]);
    }
    if (cycle) return std::nullopt;
    return best;
}

}  // namespace

Solution Solve(const PerBoard& lossChance, Rules rules) {
    Solution solution;
    solution.stationary = Stationary(lossChance, rules);
    for (int s = 0; s < kStates; ++s)
        Transitions(s, lossChance, rules, [&](Board board, int, double chance, bool) {
            solution.shares.*kOf[board] += solution.stationary[static_cast<size_t>(s)] * chance;
        });
    solution.longestLosingStreak = LongestLosingStreak(lossChance, rules);
    return solution;
}

}  // namespace SpinChain
