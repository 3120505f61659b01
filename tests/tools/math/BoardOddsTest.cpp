#include "tools/math/BoardOdds.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "tools/math/Settle.h"

namespace {

using Board = std::array<int32_t, 9>;
using ClassKey = std::tuple<int64_t, bool>;

std::map<ClassKey, uint64_t> ByClass(const ClassTable& table) {
    std::map<ClassKey, uint64_t> weights;
    for (const BoardClass& c : table.classes) weights[{c.lineBets, c.big}] += c.weight;
    return weights;
}

/// Draws every sequence of nine list entries, as Get_Normal_Fin does, each with weight one; with
/// `line` the board is then forced as Get_OneLine_Fin does.
std::map<ClassKey, uint64_t> ByDrawing(const std::vector<int32_t>& list, int line) {
    std::map<ClassKey, uint64_t> weights;
    std::array<size_t, 9> pick = {};
    for (;;) {
        Board board;
        for (size_t c = 0; c < 9; ++c) board[c] = list[pick[c]];
        if (line >= 0)
            for (int32_t cell : Quor_Data::LineData[line])
                board[static_cast<size_t>(cell)] = board[static_cast<size_t>(line)];
        const Outcome o = SettleBoard(board, 8);
        ++weights[{o.win, o.big}];
        size_t p = 0;
        while (p < 9 && ++pick[p] == list.size()) pick[p++] = 0;
        if (p == 9) return weights;
    }
}

uint64_t Total(const ClassTable& table) {
    uint64_t sum = 0;
    for (const BoardClass& c : table.classes) sum += c.weight;
    return sum;
}

TEST(BoardOddsTest, ClassesMatchDrawingEveryEntryOfTheList) {
    // Repeated entries weigh a symbol; three entries keep the drawing at 3^9 per line.
    const std::vector<std::vector<int32_t>> lists = {{0, 0, 8}, {0, 4, 8}, {6, 7, 7}};
    for (const std::vector<int32_t>& list : lists) {
        SCOPED_TRACE(::testing::PrintToString(list));
        const BoardOdds odds = EnumerateBoards(list, 2);
        EXPECT_EQ(odds.ordinary.denominator, 19683u);
        EXPECT_EQ(ByClass(odds.ordinary), ByDrawing(list, -1));

        std::map<ClassKey, uint64_t> forced;
        for (int line = 0; line < 8; ++line)
            for (const auto& [key, w] : ByDrawing(list, line)) forced[key] += w;
        EXPECT_EQ(odds.forcedLine.denominator, 8u * 19683u);
        EXPECT_EQ(ByClass(odds.forcedLine), forced);
        EXPECT_EQ(Total(odds.forcedLine), odds.forcedLine.denominator);
    }
}

TEST(BoardOddsTest, EachClassKeepsItsFirstBoard) {
    const BoardOdds odds = EnumerateBoards(std::vector<int32_t>{0, 4, 8}, 3);
    for (const ClassTable* table : {&odds.ordinary, &odds.forcedLine})
        for (const BoardClass& c : table->classes) {
            const Outcome o = SettleBoard(odds.Board(c.board), 8);
            EXPECT_EQ(o.win, c.lineBets);
            EXPECT_EQ(o.big, c.big);
        }
    // The all-lychee board is code 0, and with three symbols the last code is all blue sevens.
    EXPECT_EQ(odds.Board(0), (Board{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(odds.Board(19682), (Board{8, 8, 8, 8, 8, 8, 8, 8, 8}));
}

TEST(BoardOddsTest, TheSplitOverWorkersChangesNothing) {
    const std::vector<int32_t> list = {0, 1, 1, 5};
    const BoardOdds one = EnumerateBoards(list, 1);
    const BoardOdds many = EnumerateBoards(list, 5);
    ASSERT_EQ(one.ordinary.classes.size(), many.ordinary.classes.size());
    for (size_t i = 0; i < one.ordinary.classes.size(); ++i) {
        EXPECT_EQ(one.ordinary.classes[i].weight, many.ordinary.classes[i].weight);
        EXPECT_EQ(one.ordinary.classes[i].board, many.ordinary.classes[i].board);
    }
    EXPECT_EQ(ByClass(one.forcedLine), ByClass(many.forcedLine));
}

TEST(BoardOddsTest, OneSymbolGivesOneBoard) {
    // Nine BARs: eight lines of 100 and nine of a kind 70000, in line bets.
    const BoardOdds odds = EnumerateBoards(std::vector<int32_t>{6}, 1);
    ASSERT_EQ(odds.ordinary.classes.size(), 1u);
    EXPECT_EQ(odds.ordinary.classes[0].lineBets, 8 * 100 + 70000);
    EXPECT_TRUE(odds.ordinary.classes[0].big);
    EXPECT_EQ(odds.ordinary.classes[0].weight, 1u);
    ASSERT_EQ(odds.forcedLine.classes.size(), 1u);
    EXPECT_EQ(odds.forcedLine.classes[0].weight, 8u);
}

TEST(BoardOddsTest, NineDifferentSymbolsComeWithTheProductOfTheirWeights) {
    // The slice of boards starting lychee, orange, grape: the other six cells show nine different
    // symbols in 6! orders, each with the weight of all nine symbols. No other board of the slice
    // pays exactly the bonus of 200 line bets as a big win (seven of a kind pays more).
    BoardTally tally(Quor_Data::FinList_M1);
    ASSERT_EQ(tally.SliceCount(), 729);
    tally.AddSlice(0 * 81 + 1 * 9 + 2);
    const BoardOdds odds = tally.Odds();
    const uint64_t allNine = 13ull * 6 * 6 * 6 * 6 * 4 * 4 * 4 * 2;
    EXPECT_EQ(ByClass(odds.ordinary)[ClassKey(200, true)], 720 * allNine);
    // The slice holds the chance of its first three cells, 13 × 6 × 6 out of 51^3.
    EXPECT_EQ(Total(odds.ordinary), 13ull * 6 * 6 * 51 * 51 * 51 * 51 * 51 * 51);
    EXPECT_EQ(odds.ordinary.denominator, 2334165173090451ull);
}

TEST(BoardOddsTest, ATooLongListIsRefused) {
    EXPECT_THROW(BoardTally(std::vector<int32_t>(110, 0)), std::invalid_argument);
    // 8 × 109^9 is the last denominator below 2^64.
    EXPECT_EQ(BoardTally(std::vector<int32_t>(109, 0)).Odds().forcedLine.denominator,
              8 * 2171893279442309389ull);
    EXPECT_THROW(BoardTally(std::vector<int32_t>{}), std::invalid_argument);
}

}  // namespace
