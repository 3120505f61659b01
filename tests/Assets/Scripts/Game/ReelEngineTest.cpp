/*
 * Checks how the reel engine draws and settles its nine-cell boards, which it keeps in the static
 * state of Quor_Data. One group of tests writes a board into that state, settles it and compares
 * win, marks and line records with hand-worked results or with a second, plainer settlement. The
 * other group calls Get_Roll_Fin over long runs and watches the counters that force a win or a
 * nine-different board. Those counters carry over from spin to spin, so a test must read them
 * before the spin they are to explain. Tests that draw seed Random first, which makes their runs
 * repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/core/Random.h"

namespace {

using Board = std::array<int32_t, 9>;

// Quor_Data outlives a single test, so the constructor resets it; otherwise loss and spin counters
// from one test would shift the next. The bet of 80 gives a unit of 80 / 8 = 10, so a total rate
// of 198 pays 1980.
class ReelEngineTest : public ::testing::Test {
protected:
    ReelEngineTest() {
        Quor_Data::Reset();
        Quor_Data::TotalBet = 80;
    }

    // Settles a given board without drawing one, so no randomness enters. Lines and counts are
    // checked before the score is taken, and the results stay in Quor_Data for the caller to read.
    static void Settle(const Board& board) {
        Quor_Data::Roll_Frame = board;
        Quor_Data::Check_Line();
        Quor_Data::Check_RollNum();
        Quor_Data::Get_WinScore();
    }
    static bool AllEqual(const Board& b) {
        return std::all_of(b.begin(), b.end(), [&](int32_t s) { return s == b[0]; });
    }
    // Recognises the engine's nine-different board by its fixed pattern: from the first cell on,
    // symbols go up by one and wrap after 8. {4, 5, 6, 7, 8, 0, 1, 2, 3} passes; the same symbols
    // in another order do not.
    static bool Cyclic(const Board& b) {
        for (int32_t i = 0; i < 9; ++i)
            if (b[static_cast<size_t>(i)] != (b[0] + i) % 9) return false;
        return true;
    }
};

// One hand-worked case: the board, its win in credits at bet 80, whether it is a big win, and a 1
// for each cell that should be marked as winning.
struct WorkedBoard {
    Board board;
    int64_t win;
    bool big;
    Board marked;
};

TEST_F(ReelEngineTest, WorkedBoardsAtBet80) {
    const Board all = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    const WorkedBoard cases[] = {
        // three grape lines and six grapes
        {{2, 0, 2, 2, 2, 2, 5, 6, 2}, 1980, false, {1, 0, 1, 1, 1, 1, 0, 0, 1}},
        // a line of mixed sevens, and three sevens anywhere
        {{7, 8, 7, 1, 3, 4, 0, 5, 6}, 2120, false, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
        // nine different symbols
        {{4, 5, 6, 7, 8, 0, 1, 2, 3}, 2000, true, all},
        // four lychees pay, three do not
        {{0, 0, 1, 2, 3, 0, 0, 4, 5}, 40, false, {1, 1, 0, 0, 0, 1, 1, 0, 0}},
        {{0, 0, 1, 2, 3, 0, 6, 4, 5}, 0, false, {}},
        // all one symbol: eight lines and the count of nine
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 100800, true, all},
        {{8, 8, 8, 8, 8, 8, 8, 8, 8}, 1080000, true, all},
        {{7, 7, 7, 7, 7, 7, 7, 7, 7}, 1024000, true, all},
        // four red and three blue sevens: a red line 300, three mixed lines 200, seven sevens 12000
        {{7, 7, 7, 7, 8, 8, 8, 0, 1}, 129000, true, {1, 1, 1, 1, 1, 1, 1, 0, 0}},
        // three bells anywhere pay 4, with no line
        {{4, 0, 4, 1, 2, 3, 5, 6, 4}, 40, false, {1, 0, 1, 0, 0, 0, 0, 0, 1}},
    };
    for (const WorkedBoard& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.board));
        Settle(c.board);
        EXPECT_EQ(Quor_Data::WinScore, c.win);
        EXPECT_EQ(Quor_Data::IsBigWin, c.big);
        EXPECT_EQ(Quor_Data::Roll_Win, c.marked);
    }
}

/// The settling rules read straight: each line, then each count row, then the nine-different
/// bonus. The engine computes the same from tables; this is what it must agree with.
struct PlainResult {
    int64_t win = 0;
    bool big = false;
    Board marked = {}, counts = {};
    // A kind of 0 means either no line or a line of symbol 0, so lineWin must be read with it. The
    // arrays have ten entries but eight lines, so the last two stay 0.
    std::array<int32_t, 10> lineWin = {}, lineKind = {};
};

PlainResult SettlePlainly(const Board& f, int32_t bet) {
    PlainResult r;
    int64_t rates = 0;
    for (size_t line = 0; line < 8; ++line) {
        const auto& cells = Quor_Data::LineData[line];
        const int32_t a = f[size_t(cells[0])], b = f[size_t(cells[1])], c = f[size_t(cells[2])];
        // Equal symbols are tested first, so three 7s keep kind 7 with its own rate; kind 9 is
        // left for lines that mix 7 and 8.
        if (a == b && b == c)
            r.lineKind[line] = a;
        else if (a >= 7 && b >= 7 && c >= 7)
            r.lineKind[line] = 9;
        else
            continue;
        r.lineWin[line] = 1;
        rates += Quor_Data::Rate_LineData[r.lineKind[line]];
        for (int32_t cell : cells) r.marked[size_t(cell)] = 1;
    }
    for (int32_t s : f) ++r.counts[size_t(s)];
    for (int32_t row = 0; row < 8; ++row) {
        // Row 7 joins both sevens: four 7s and three 8s count as seven of a kind.
        const int32_t n = row < 7 ? r.counts[size_t(row)] : r.counts[7] + r.counts[8];
        // Three of a kind pay from symbol 4 upwards, lower symbols need four. No count below 3
        // gets past here, which keeps the index n - 3 from going negative: 3 reads column 0 and 9
        // reads column 6.
        if (!((n == 3 && row >= 4) || n >= 4)) continue;
        rates += Quor_Data::Rate_TypeData[row][n - 3];
        r.big = r.big || n >= 7;
        for (size_t i = 0; i < 9; ++i)
            if (f[i] == row || (row == 7 && f[i] == 8)) r.marked[i] = 1;
    }
    // With nine different symbols no line or count row can have paid, so the bonus stands alone:
    // rate 200 times unit 10 is 2000. It shares its rate entry with the mixed-seven line.
    if (std::all_of(r.counts.begin(), r.counts.end(), [](int32_t n) { return n == 1; })) {
        rates += Quor_Data::Rate_LineData[9];
        r.big = true;
        r.marked.fill(1);
    }
    // The division comes first and drops the remainder, so a bet of 7 has unit 0 and pays nothing
    // whatever the rates.
    r.win = bet / 8 * rates;
    return r;
}

TEST_F(ReelEngineTest, SettlingAgreesWithThePlainRules) {
    Random::Seed(21);
    for (int board = 0; board < 200000; ++board) {
        // Half the boards lean on the sevens, where the kinds of line and count overlap.
        const bool sevens = board % 2 == 1;
        Board f;
        // The upper bound of Range is exclusive here, as symbols must stay within 0 to 8. On odd
        // boards a cell is a seven with chance 1/2 + 1/2 * 2/9 = 11/18.
        for (int32_t& s : f)
            s = sevens && Random::Range(0, 2) ? Random::Range(7, 9) : Random::Range(0, 9);
        // Marks from the board before must not survive into this one.
        Settle(f);
        const PlainResult plain = SettlePlainly(f, 80);
        ASSERT_EQ(Quor_Data::WinScore, plain.win) << ::testing::PrintToString(f);
        ASSERT_EQ(Quor_Data::IsBigWin, plain.big) << ::testing::PrintToString(f);
        ASSERT_EQ(Quor_Data::Roll_Win, plain.marked) << ::testing::PrintToString(f);
        ASSERT_EQ(Quor_Data::LineWin, plain.lineWin) << ::testing::PrintToString(f);
        ASSERT_EQ(Quor_Data::LineWinMode, plain.lineKind) << ::testing::PrintToString(f);
        ASSERT_EQ(Quor_Data::Roll_Num, plain.counts) << ::testing::PrintToString(f);
    }
}

TEST_F(ReelEngineTest, LinesAndCountsAreRecordedPerKind) {
    Settle({7, 8, 7, 1, 3, 4, 0, 5, 6});
    EXPECT_EQ(Quor_Data::LineWin, (std::array<int32_t, 10>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Quor_Data::LineWinMode, (std::array<int32_t, 10>{0, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
    // After settling, the counts are plain per symbol: the sevens are no longer joined.
    EXPECT_EQ(Quor_Data::Roll_Num, (Board{1, 1, 0, 1, 1, 1, 1, 2, 1}));

    Quor_Data::TotalBet = 7;  // unit 0: marks and counters as usual, nothing paid
    Settle({2, 0, 2, 2, 2, 2, 5, 6, 2});
    EXPECT_EQ(Quor_Data::WinScore, 0);
    EXPECT_EQ(Quor_Data::Roll_Win, (Board{1, 0, 1, 1, 1, 1, 0, 0, 1}));

    Quor_Data::TotalBet = 40960;  // the highest bet: unit 5120
    Settle({8, 8, 8, 8, 8, 8, 8, 8, 8});
    EXPECT_EQ(Quor_Data::WinScore, int64_t{5120} * (8 * 1000 + 100000));
}

TEST_F(ReelEngineTest, NoMoreThanFiveLosingSpinsInARow) {
    Random::Seed(11);
    int forced = 0;
    for (int spin = 0; spin < 200000; ++spin) {
        // Read before the spin, because Get_Roll_Fin updates the counter. After five losses the
        // sixth spin has to win.
        const int32_t lossesBefore = Quor_Data::NoWin_Cnt;
        Quor_Data::Get_Roll_Fin();
        if (lossesBefore == 5) {
            ++forced;
            EXPECT_GT(Quor_Data::WinScore, 0);
        }
        ASSERT_LE(Quor_Data::NoWin_Cnt, 5);
        ASSERT_EQ(Quor_Data::NoWin_Cnt == 0, Quor_Data::WinScore > 0);
    }
    // Guards against a run in which the forced win hardly came up and the check above proved
    // little.
    EXPECT_GT(forced, 1000);
}

TEST_F(ReelEngineTest, PityLineIsALineOfThreeEqualSymbols) {
    Random::Seed(5);
    int checked = 0;
    for (int spin = 0; spin < 100000; ++spin) {
        const bool pity = Quor_Data::NoWin_Cnt == 5;
        // Before the first spin Next_9Type_Cnt has not been drawn yet, so the comparison means
        // nothing at spin 0.
        const bool nineDue = Quor_Data::NowPlay_Cnt >= Quor_Data::Next_9Type_Cnt && spin > 0;
        Quor_Data::Get_Roll_Fin();
        // A due nine-different board or an all-one-symbol board may take the place of the pity
        // line, so such spins are left out.
        if (!pity || nineDue || AllEqual(Quor_Data::Roll_Frame)) continue;
        ++checked;
        const bool sameSymbolLine = std::any_of(std::begin(Quor_Data::LineData),
                                                std::end(Quor_Data::LineData), [](const auto& l) {
                                                    const Board& f = Quor_Data::Roll_Frame;
                                                    return f[l[0]] == f[l[1]] && f[l[1]] == f[l[2]];
                                                });
        EXPECT_TRUE(sameSymbolLine) << ::testing::PrintToString(Quor_Data::Roll_Frame);
    }
    EXPECT_GT(checked, 500);
}

TEST_F(ReelEngineTest, FirstNineDifferentBoardComesOnSpinSixToTen) {
    std::set<int> firsts;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Quor_Data::Reset();
        Quor_Data::TotalBet = 80;
        Random::Seed(seed);
        int delays = 0;  // an all-one-symbol board on the due spin puts the board off by one
        for (int spin = 1; spin <= 30; ++spin) {
            // The counter stands at the number of spins played so far: with a draw of 5 it reaches
            // 5 after the fifth spin, and the sixth brings the board.
            const bool due = spin > 1 && Quor_Data::NowPlay_Cnt >= Quor_Data::Next_9Type_Cnt;
            Quor_Data::Get_Roll_Fin();
            if (due && AllEqual(Quor_Data::Roll_Frame)) ++delays;
            if (Cyclic(Quor_Data::Roll_Frame)) {
                EXPECT_GE(spin, 6);
                EXPECT_LE(spin, 10 + delays);
                EXPECT_EQ(Quor_Data::WinScore, 2000);
                EXPECT_TRUE(Quor_Data::IsBigWin);
                if (delays == 0) firsts.insert(spin);
                break;
            }
        }
    }
    // Draws of 5 to 9 give spins 6 to 10, and 300 seeds are enough for all five to turn up.
    EXPECT_EQ(firsts, (std::set<int>{6, 7, 8, 9, 10}));
}

TEST_F(ReelEngineTest, NextNineTypeIsDrawnAtFirstUseFromTheSeed) {
    // The same seed gives the same draw, so the value cannot come from static initialisation.
    for (uint64_t seed = 1;; ++seed) {
        Quor_Data::Reset();
        Random::Seed(seed);
        Quor_Data::TotalBet = 80;
        Quor_Data::Get_Roll_Fin();
        // Looks for a seed whose first draw is 5, so that the board is due on spin 6, the last one
        // collected below.
        if (Quor_Data::Next_9Type_Cnt != 5) continue;
        std::vector<Board> boards;
        for (int spin = 2; spin <= 6; ++spin) {
            Quor_Data::Get_Roll_Fin();
            boards.push_back(Quor_Data::Roll_Frame);
        }
        if (std::any_of(boards.begin(), boards.end(), AllEqual)) continue;
        EXPECT_TRUE(Cyclic(boards.back())) << ::testing::PrintToString(boards.back());
        EXPECT_EQ(Quor_Data::WinScore, 2000);
        // The nine-different spin itself counts as the first of the new stretch, and the next
        // distance has been drawn by then.
        EXPECT_EQ(Quor_Data::NowPlay_Cnt, 1);
        EXPECT_GE(Quor_Data::Next_9Type_Cnt, 20);
        EXPECT_LT(Quor_Data::Next_9Type_Cnt, 60);
        for (size_t i = 0; i + 1 < boards.size(); ++i) EXPECT_FALSE(Cyclic(boards[i]));

        // Replaying the same seed after a reset must draw 5 again.
        Quor_Data::Reset();
        Random::Seed(seed);
        Quor_Data::Get_Roll_Fin();
        EXPECT_EQ(Quor_Data::Next_9Type_Cnt, 5);
        return;
    }
}

TEST_F(ReelEngineTest, LaterNineDifferentBoardsAre20To59SpinsApart) {
    Random::Seed(3);
    int last = 0, allOneSinceLast = 0, minGap = 1000, maxGap = 0;
    for (int spin = 1; spin <= 300000; ++spin) {
        Quor_Data::Get_Roll_Fin();
        if (AllEqual(Quor_Data::Roll_Frame)) ++allOneSinceLast;
        if (!Cyclic(Quor_Data::Roll_Frame)) continue;
        // The first board follows the shorter opening distance, so gaps are measured from the
        // second one on.
        if (last > 0) {
            const int gap = spin - last;
            ASSERT_GE(gap, 20);
            // An all-one-symbol board on a due spin delays the nine-different one by a spin, so
            // the upper limit grows by the number seen since the last. The lower limit needs no
            // such allowance.
            ASSERT_LE(gap, 59 + allOneSinceLast);
            minGap = std::min(minGap, gap);
            maxGap = std::max(maxGap, gap);
        }
        last = spin;
        allOneSinceLast = 0;
    }
    // About 7600 gaps fall in this run, near 190 for each distance from 20 to 59, so both ends
    // should appear.
    EXPECT_EQ(minGap, 20);
    EXPECT_GE(maxGap, 59);
}

TEST_F(ReelEngineTest, AllOneSymbolBoardsComeThreeTimesInAThousand) {
    // With a fixed seed the counts repeat exactly; the margins below matter once a change to the
    // engine alters the order or number of its draws.
    Random::Seed(7);
    const int spins = 1000000;
    int allOne = 0, high = 0;
    std::array<int, 9> bySymbol = {};
    for (int spin = 0; spin < spins; ++spin) {
        Quor_Data::Get_Roll_Fin();
        if (!AllEqual(Quor_Data::Roll_Frame)) continue;
        ++allOne;
        ++bySymbol[static_cast<size_t>(Quor_Data::Roll_Frame[0])];
        if (Quor_Data::Roll_Frame[0] >= 6) ++high;
        EXPECT_TRUE(Quor_Data::IsBigWin);
    }
    // Expected 3000 (sd about 55) of which 4% BAR or sevens (120, sd about 11); six sd of room.
    EXPECT_NEAR(allOne, 3000, 330);
    EXPECT_NEAR(high, 120, 66);
    for (int s = 0; s < 9; ++s) EXPECT_GT(bySymbol[static_cast<size_t>(s)], 0) << s;
}

}  // namespace
