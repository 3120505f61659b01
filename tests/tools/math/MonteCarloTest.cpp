#include "tools/math/MonteCarlo.h"

#include <gtest/gtest.h>

#include <vector>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "tools/math/BoardOdds.h"
#include "tools/math/SpinBoards.h"

namespace {

TEST(MonteCarloTest, OrdinaryBoardsAgreeWithTheExactOdds) {
    // Lychee, bell and BAR with weights 2, 1, 1: enough wins and losses to test both.
    const std::vector<int32_t> list = {0, 0, 4, 6};
    const BoardOdds odds = EnumerateBoards(list, 2);
    const WinFigures exact = Summarise(BuildSpinBoards(odds, Quor_Data::OneBet).ordinary);
    const Estimate e = MonteCarlo::Boards(list, 60000, 7, 2);
    EXPECT_EQ(e.draws, 60160u);  // rounded up to whole batches
    EXPECT_TRUE(e.Contains(exact.mean)) << e.low << " " << exact.mean << " " << e.high;
    EXPECT_LT(e.high - e.low, exact.mean);
    // The hit frequency has a standard error below 0.002 here.
    EXPECT_NEAR(e.hitFrequency, 1 - exact.noWin, 0.01);
    EXPECT_NEAR(e.bigWinFrequency, exact.bigWin, 0.01);
}

TEST(MonteCarloTest, TheSeedAloneFixesTheEstimate) {
    const Estimate one = MonteCarlo::Spins(25600, 3, 1);
    const Estimate three = MonteCarlo::Spins(25600, 3, 3);
    EXPECT_EQ(one.mean, three.mean);
    EXPECT_EQ(one.low, three.low);
    EXPECT_EQ(one.hitFrequency, three.hitFrequency);
    EXPECT_NE(MonteCarlo::Spins(25600, 4, 3).mean, one.mean);
    EXPECT_LT(one.low, one.mean);
    EXPECT_GT(one.high, one.mean);
}

TEST(MonteCarloTest, SpinsStartFromAFreshProcessAtTheLowestBet) {
    // The tool's own state must not leak into the spins: a changed bet or counter changes
    // nothing.
    const Estimate plain = MonteCarlo::Spins(2560, 9, 2);
    Quor_Data::TotalBet = 40960;
    Quor_Data::NoWin_Cnt = 5;
    const Estimate again = MonteCarlo::Spins(2560, 9, 2);
    EXPECT_EQ(plain.mean, again.mean);
    // Every tenth spin of a fresh process is a nine-different board at the latest, so some win.
    EXPECT_GT(plain.hitFrequency, 0.1);
    Quor_Data::Reset();
}

}  // namespace
