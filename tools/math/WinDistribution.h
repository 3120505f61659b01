#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

/// One settled board with its exact chance `weight / denominator` of its distribution.
struct Outcome {
    uint64_t weight = 0;
    int64_t win = 0;
    bool big = false;
};

/// The exact win distribution of one kind of board at one bet.
struct WinDistribution {
    int32_t bet = 0;
    uint64_t denominator = 1;
    std::vector<Outcome> outcomes;
};

/// The win bins of the report, in bets: 0, under 1, 1-2, 2-5, 5-10, 10-25, 25-50, 50-100, 100+.
inline constexpr size_t kBinCount = 9;
inline constexpr std::array<std::string_view, kBinCount> kBinLabels = {
    "0", "under 1", "1-2", "2-5", "5-10", "10-25", "25-50", "50-100", "100 and more"};

/// Figures of a win distribution, in bets. All of them are linear in the distribution, so a
/// mixture of distributions has the mixture of their figures (see Mix).
struct WinFigures {
    double noWin = 0;
    double mean = 0;
    double meanSquare = 0;
    double bigWin = 0;
    std::array<double, kBinCount> bins = {};

    double Sd() const;
};

/// Which bin a win of `win` credits at `bet` falls in.
size_t BinOf(int64_t win, int32_t bet);

/// The figures of a distribution, summed exactly in integers and divided once at the end.
WinFigures Summarise(const WinDistribution& distribution);

/// The figures of drawing from each distribution with the paired chance (chances sum to one).
WinFigures Mix(const std::vector<std::pair<double, WinFigures>>& parts);
