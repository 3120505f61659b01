/*
 * Holds the stated SpinOdds constants and the engine's board prediction against the engine itself.
 * One test settles the enumerated boards of the engine's weight list and compares their means with
 * the constants, then weights the expectations by the long-run share of each kind of board. The
 * other plays 200,000 seeded spins and checks that the board named before a draw is the one drawn.
 * Quor_Data is static state, so the spinning test resets it before and after.
 */
#include "Assets/Scripts/Game/SpinOdds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/core/Random.h"
#include "tools/math/BoardOdds.h"
#include "tools/math/ForkPool.h"
#include "tools/math/MathReport.h"
#include "tools/math/SpinBoards.h"

namespace {

/// At a bet of 8 the engine pays one credit per line bet, so a mean in bets is an eighth of it.
constexpr int32_t kOneCreditPerLine = 8;

TEST(SpinOddsTest, EachBoardsMeanIsTheEnumerationsOverEveryBoard) {
    const BoardOdds odds = EnumerateBoards(Quor_Data::FinList_M1, AllCores());
    const SpinBoards boards = BuildSpinBoards(odds, kOneCreditPerLine);
    const struct {
        const char* name;
        double stated;
        const WinDistribution& exact;
    } cases[] = {
        {"ordinary", SpinOdds::kBoardMean[size_t(SpinBoard::Ordinary)], boards.ordinary},
        {"forced line", SpinOdds::kBoardMean[size_t(SpinBoard::ForcedLine)], boards.forcedLine},
        {"nine different", SpinOdds::kBoardMean[size_t(SpinBoard::NineDifferent)],
         boards.nineDifferent},
        {"all one", SpinOdds::kAllOneMean, boards.allOne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Summarise gives the mean in bets while the constants count line bets, hence the factor
        // of 8. The tolerance is relative to the stated value.
        EXPECT_NEAR(c.stated, Summarise(c.exact).mean * kOneCreditPerLine, 1e-12 * c.stated);
    }
    // Weighted by how often the engine draws each board, the expectations are the long run.
    const LongRun run = SolveLongRun(BuildSpinBoards(odds, Quor_Data::OneBet), "", {});
    const SpinChain::PerBoard& s = run.shares;
    // A share counts boards after the all-one board has replaced some of them. Dividing by 1 -
    // kAllOneChance gives back how often the kind was due. The sum has no all-one term, so that
    // win has to be part of ExpectedLineBets.
    const double ordinaryOrAllOne = s.ordinary / (1 - SpinOdds::kAllOneChance);
    const double perSpin =
        ordinaryOrAllOne * SpinOdds::ExpectedLineBets(SpinBoard::Ordinary) +
        s.forcedLine / (1 - SpinOdds::kAllOneChance) *
            SpinOdds::ExpectedLineBets(SpinBoard::ForcedLine) +
        s.nineDifferent / (1 - SpinOdds::kAllOneChance) *
            SpinOdds::ExpectedLineBets(SpinBoard::NineDifferent);
    EXPECT_NEAR(perSpin / kOneCreditPerLine, run.figures.mean, 1e-9);
}

bool NineDifferent() {
    std::array<int32_t, 9> sorted = Quor_Data::Roll_Frame;
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 9; ++i)
        if (sorted[size_t(i)] != i) return false;
    return true;
}

bool AllOne() {
    return std::all_of(Quor_Data::Roll_Frame.begin(), Quor_Data::Roll_Frame.end(),
                       [](int32_t s) { return s == Quor_Data::Roll_Frame[0]; });
}

bool AnyLine() {
    return std::any_of(Quor_Data::LineWin.begin(), Quor_Data::LineWin.end(),
                       [](int32_t won) { return won == 1; });
}

TEST(SpinOddsTest, TheNextBoardIsTheOneTheEngineDraws) {
    Quor_Data::Reset();
    Quor_Data::TotalBet = Quor_Data::OneBet;
    Random::Seed(7);
    int64_t seen[3] = {};
    for (int spin = 0; spin < 200'000; ++spin) {
        // Prediction and loss count are read before the draw, because they describe the state it
        // starts from.
        const SpinBoard next = Quor_Data::NextBoard();
        const int32_t losses = Quor_Data::NoWin_Cnt;
        Quor_Data::Get_Roll_Fin();
        ++seen[size_t(next)];
        SCOPED_TRACE(spin);
        // The all-one board may stand in for any of them.
        if (AllOne()) continue;
        // A nine-different board may come at any loss count; only the other two kinds are told
        // apart by it, with five losses as the first that forces a line.
        switch (next) {
            case SpinBoard::NineDifferent:
                ASSERT_TRUE(NineDifferent());
                break;
            case SpinBoard::ForcedLine:
                ASSERT_GT(losses, 4);
                ASSERT_TRUE(AnyLine());
                break;
            case SpinBoard::Ordinary:
                ASSERT_LE(losses, 4);
                break;
        }
    }
    // Every kind came up: one nine-different board every 20 to 60 spins.
    EXPECT_GT(seen[size_t(SpinBoard::NineDifferent)], 200'000 / 60);
    EXPECT_LT(seen[size_t(SpinBoard::NineDifferent)], 200'000 / 19);
    EXPECT_GT(seen[size_t(SpinBoard::ForcedLine)], 0);
    Quor_Data::Reset();
}

}  // namespace
