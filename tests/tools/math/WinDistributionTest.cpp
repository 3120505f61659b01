/*
 * Checks how wins are binned, summarised and mixed, using small distributions whose figures can be
 * worked out by hand. Wins are given in credits with integer weights, and the figures come out in
 * bets.
 */
#include "tools/math/WinDistribution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WinDistributionTest, BinsAreHalfOpenInBets) {
    struct Case {
        int64_t win;
        size_t bin;
    };
    // The pairs straddle the bin edges: at a bet of 80, a win of 79 is below one bet and 80 is the
    // first in the next bin. The last bin has no upper edge, so 13,500 bets still land in it.
    const Case cases[] = {{0, 0},    {1, 1},    {79, 1},   {80, 2},   {159, 2},    {160, 3},
                          {399, 3},  {400, 4},  {799, 4},  {800, 5},  {1999, 5},   {2000, 6},
                          {3999, 6}, {4000, 7}, {7999, 7}, {8000, 8}, {1080000, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        EXPECT_EQ(BinOf(c.win, 80), c.bin);
    }
    EXPECT_EQ(kBinLabels[BinOf(40960, 40960)], "1-2");
}

TEST(WinDistributionTest, FiguresAreExactFractionsOfTheWeights) {
    // At a bet of 80: nothing with 5/8, 2 bets with 2/8, 100 bets (a big win) with 1/8.
    const WinDistribution d{80, 8, {{5, 0, false}, {2, 160, false}, {1, 8000, true}}};
    const WinFigures f = Summarise(d);
    EXPECT_DOUBLE_EQ(f.noWin, 5.0 / 8);
    EXPECT_DOUBLE_EQ(f.mean, (2 * 2 + 100) / 8.0);
    EXPECT_DOUBLE_EQ(f.meanSquare, (2 * 4 + 10000) / 8.0);
    // The mean square is 10008 / 8 = 1251 and the mean 104 / 8 = 13, so the variance is 1251 - 169
    // = 1082.
    EXPECT_DOUBLE_EQ(f.Sd(), std::sqrt(10008 / 8.0 - 13 * 13));
    EXPECT_DOUBLE_EQ(f.bigWin, 1.0 / 8);
    EXPECT_EQ(f.bins, (std::array<double, kBinCount>{5.0 / 8, 0, 0, 2.0 / 8, 0, 0, 0, 0, 1.0 / 8}));
}

TEST(WinDistributionTest, TheHighestBetStaysExact) {
    // Nine blue sevens at 40960 with a chance of 1 in 8 × 51^9: the products need 128 bits.
    const uint64_t denominator = 18673321384723608ull;
    // The line bet is 40960 / 8 = 5120, so the win is 108000 / 8 = 13500 bets.
    const int64_t win = int64_t{5120} * 108000;
    const WinDistribution d{40960, denominator, {{1, win, true}, {denominator - 1, 0, false}}};
    const WinFigures f = Summarise(d);
    EXPECT_DOUBLE_EQ(f.mean, 13500.0 / static_cast<double>(denominator));
    EXPECT_DOUBLE_EQ(f.meanSquare, 13500.0 * 13500.0 / static_cast<double>(denominator));
}

TEST(WinDistributionTest, MixtureFiguresAreWeightedSums) {
    WinFigures a, b;
    a.noWin = 1;
    a.bins[0] = 1;
    b.mean = 10;
    b.meanSquare = 100;
    b.bigWin = 1;
    b.bins[5] = 1;
    const WinFigures m = Mix({{0.75, a}, {0.25, b}});
    EXPECT_DOUBLE_EQ(m.noWin, 0.75);
    EXPECT_DOUBLE_EQ(m.mean, 2.5);
    // Both parts have no spread of their own; the variance of 18.75 comes from their different
    // means, so it must be taken from the mixed mean square.
    EXPECT_DOUBLE_EQ(m.Sd(), std::sqrt(25 - 6.25));
    EXPECT_DOUBLE_EQ(m.bigWin, 0.25);
    EXPECT_DOUBLE_EQ(m.bins[0] + m.bins[5], 1);
}

}  // namespace
