#include "tools/math/SpinChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/core/Random.h"
#include "tools/math/SpinBoards.h"

namespace {

using SpinChain::Rules;
using SpinChain::StateIndex;

/// Loss chances with the shape of the game's: ordinary boards lose, the others always pay.
constexpr SpinChain::PerBoard kLoss = {0.55, 0, 0, 0};

double NoWinShare(const SpinChain::Solution& s, int noWin) {
    double sum = 0;
    for (int d = 0; d < SpinChain::kToNineStates; ++d)
        sum += s.stationary[static_cast<size_t>(StateIndex(noWin, d))];
    return sum;
}

TEST(SpinChainTest, StationaryDistributionSumsToOne) {
    for (const Rules rules :
         {Rules{true, true}, Rules{false, true}, Rules{true, false}, Rules{false, false}}) {
        SCOPED_TRACE(::testing::Message() << rules.pityLine << rules.nineDifferent);
        const SpinChain::Solution s = SpinChain::Solve(kLoss, rules);
        ASSERT_EQ(s.stationary.size(), static_cast<size_t>(SpinChain::kStates));
        EXPECT_NEAR(std::accumulate(s.stationary.begin(), s.stationary.end(), 0.0), 1, 1e-12);
        for (double p : s.stationary) EXPECT_GE(p, -1e-15);
        const SpinChain::PerBoard& b = s.shares;
        EXPECT_NEAR(b.ordinary + b.forcedLine + b.allOne + b.nineDifferent, 1, 1e-12);
        EXPECT_NEAR(b.allOne, kAllOneChance, 1e-15);
    }
}

TEST(SpinChainTest, LossesInARowFallGeometricallyUpToThePityLine) {
    // Without the nine-different board a spin loses with (1 - 3/1000) × 0.55 below five losses
    // and never at five, so the chance of n losses in a row is proportional to that to the n.
    const SpinChain::Solution s = SpinChain::Solve(kLoss, {true, false});
    const double lose = (1 - kAllOneChance) * kLoss.ordinary;
    const double first = NoWinShare(s, 0);
    for (int n = 1; n <= 5; ++n) EXPECT_NEAR(NoWinShare(s, n) / first, std::pow(lose, n), 1e-12);
    EXPECT_NEAR(s.shares.forcedLine, (1 - kAllOneChance) * NoWinShare(s, 5), 1e-12);
}

TEST(SpinChainTest, TheNineDifferentBoardComesOncePerCycle) {
    // After a nine-different board come 19 to 58 (mean 38.5) spins before the next is due; a due
    // spin stays due with the all-one-symbol chance. The board's share is the due spins that
    // do not draw all one symbol.
    const SpinChain::Solution s = SpinChain::Solve(kLoss, {});
    const double dueSpins = 1 / (1 - kAllOneChance);
    const double due = dueSpins / (dueSpins + 38.5);
    double dueShare = 0;
    for (int n = 0; n < SpinChain::kNoWinStates; ++n)
        dueShare += s.stationary[static_cast<size_t>(StateIndex(n, 0))];
    EXPECT_NEAR(dueShare, due, 1e-12);
    EXPECT_NEAR(s.shares.nineDifferent, due * (1 - kAllOneChance), 1e-12);
}

TEST(SpinChainTest, TheNineDifferentShareIsTheReelEngines) {
    // The schedule of the nine-different board does not depend on what the other boards pay, so
    // the chain's share holds for any loss chances; Get_Roll_Fin must show it.
    const double share = SpinChain::Solve(kLoss, {}).shares.nineDifferent;
    Quor_Data::Reset();
    Quor_Data::TotalBet = Quor_Data::OneBet;
    Random::Seed(21);
    const int spins = 400000;
    int nine = 0;
    for (int spin = 0; spin < spins; ++spin) {
        Quor_Data::Get_Roll_Fin();
        bool cyclic = true;
        for (int32_t i = 0; i < 9; ++i)
            cyclic = cyclic && Quor_Data::Roll_Frame[static_cast<size_t>(i)] ==
                                   (Quor_Data::Roll_Frame[0] + i) % 9;
        nine += cyclic;
    }
    Quor_Data::Reset();
    // About 10100 boards, 20 to 59 spins apart: their count has an sd of about 30. A chain that
    // put one spin more into every gap would expect 250 fewer.
    EXPECT_NEAR(nine, share * spins, 150);
}

TEST(SpinChainTest, LongestLosingStreak) {
    struct Case {
        Rules rules;
        std::optional<int> streak;
    };
    // The pity line stops a run after five; the nine-different board at the latest after the 58
    // spins it may be away; with neither nothing stops it.
    const Case cases[] = {
        {{true, true}, 5}, {{false, true}, 58}, {{true, false}, 5}, {{false, false}, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rules.pityLine << c.rules.nineDifferent);
        EXPECT_EQ(SpinChain::Solve(kLoss, c.rules).longestLosingStreak, c.streak);
    }
    // A forced line that may lose (a bet below 8 pays nothing) leaves the run unbounded.
    EXPECT_EQ(SpinChain::Solve({1, 1, 1, 1}, {}).longestLosingStreak, std::nullopt);
}

}  // namespace
