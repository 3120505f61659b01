/*
 * Spins nine reel cells and checks what their windows show at rest, while rolling and after a win.
 * SetIni must come first, as it gives a cell its pictures and its place in the order; Go then
 * starts a spin towards a symbol, and Roll_Ok reports the stop. ShowWin belongs after that stop
 * and blinks the cell until the next Go. Results are read from the sprites on the strip and from
 * the strip's height, counted in fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Assets/Scripts/Game/Cs_RollQuor.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/core/Random.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameScene.h"

namespace {

// The position in this list is the symbol number that Go takes, so reordering it changes which
// picture a number stands for.
constexpr std::array<const char*, 9> kSymbols = {
    "lychee", "orange", "grape", "watermelon", "bell", "star", "bar", "seven_red", "seven_blue"};

/// Nine cells from the real cell template under a canvas, started and given the symbol pictures
/// as the table does on its start.
class Cs_RollQuorTest : public GameScene {
protected:
    Cs_RollQuorTest() {
        for (const char* name : kSymbols) {
            const std::string path = std::string("Quorvale/Pictures/Symbols/") + name;
            // Plain and lit pictures alternate, so symbol s has its plain picture at 2 * s and its
            // lit one at 2 * s + 1. Symbol 3, the watermelon, is at 6 and 7.
            pictures.push_back(Sprite::Load(scene, path));
            pictures.push_back(Sprite::Load(scene, path + "_lit"));
        }
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 9; ++i)
            cells.push_back(Make("Quorvale/Prefabs/RollCell", &canvas).GetComponent<Cs_RollQuor>());
        // The cells start on this step, and only then are they given their pictures.
        loop.RunSteps(1);
        for (int32_t i = 0; i < 9; ++i) cells[static_cast<size_t>(i)]->SetIni(pictures, i);
    }

    Sprite* Plain(int32_t s) const { return pictures[static_cast<size_t>(2 * s)]; }
    Sprite* Lit(int32_t s) const { return pictures[static_cast<size_t>(2 * s + 1)]; }
    // Picture 1 is the one inside the window when the strip rests at -72.
    static Sprite* Shown(const Cs_RollQuor& cell) { return cell.Roll_Img[1]->GetSprite(); }
    static float StripY(const Cs_RollQuor& cell) {
        return cell.Roll->GetGameObject().LocalPosition().y;
    }
    /// Runs a winning cell's display as the play flow does: frame, colour, then the blink.
    static void ShowWinBox(Cs_RollQuor& cell) {
        cell.Roll_Box->GetGameObject().SetActive(true);
        cell.Roll_BoxBG->SetColor({1, 0, 1, 1});
        cell.ShowWin();
    }
    /// Fixed steps until the cell stops, or -1 within `limit`.
    int RunUntilStopped(const Cs_RollQuor& cell, int limit = 400) {
        // Steps are counted from 1, so the result is the number of steps run, including the one on
        // which the cell stopped.
        for (int step = 1; step <= limit; ++step) {
            loop.RunSteps(1);
            if (cell.Roll_Ok) return step;
        }
        return -1;
    }

    std::vector<Sprite*> pictures;
    std::vector<Cs_RollQuor*> cells;
};

TEST_F(Cs_RollQuorTest, TheTemplateShowsPictureOneInTheWindowAtMinus72AndPictureTwoAtZero) {
    ASSERT_EQ(pictures.size(), 18u);
    ASSERT_TRUE(std::none_of(pictures.begin(), pictures.end(), [](Sprite* s) { return !s; }));
    Cs_RollQuor& cell = *cells[0];
    GameObject& window = *cell.Roll->GetGameObject().Parent();
    // The mask clips the strip to one 72-unit square, so the neighbouring pictures stay hidden
    // while the cell rests.
    ASSERT_NE(window.GetComponent<Mask>(), nullptr);
    const RectTransform* rect = window.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Size.x, 72);
    EXPECT_EQ(rect->Size.y, 72);

    EXPECT_EQ(StripY(cell), -72);
    EXPECT_EQ(cell.Roll_Img[1]->GetGameObject().Position(), window.Position());
    // One pitch of 72 between the pictures, picture 0 on top.
    for (size_t k = 0; k + 1 < 4; ++k) {
        SCOPED_TRACE(k);
        const Vec3 upper = cell.Roll_Img[k]->GetGameObject().Position();
        const Vec3 lower = cell.Roll_Img[k + 1]->GetGameObject().Position();
        EXPECT_EQ(upper.y - lower.y, 72);
        EXPECT_EQ(upper.x, lower.x);
    }
    GameObject& strip = cell.Roll->GetGameObject();
    // Raising the strip by one pitch, from -72 to 0, brings the next lower picture into the
    // window.
    strip.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(cell.Roll_Img[2]->GetGameObject().Position(), window.Position());
}

TEST_F(Cs_RollQuorTest, StartHidesTheFrameAndSetIniShowsARandomPlainSymbol) {
    std::vector<Sprite*> firstViews;
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Cs_RollQuor& cell = *cells[static_cast<size_t>(i)];
        EXPECT_FALSE(cell.Roll_Box->GetGameObject().ActiveSelf());
        EXPECT_EQ(cell.Roll_inx, i + 1);
        // Runs from 20 for the first cell to 52 for the ninth.
        EXPECT_EQ(cell.Roll_Cnt, 4 * i + 20);
        EXPECT_EQ(cell.Roll_Tx, pictures);
        EXPECT_EQ(cell.Roll_PA, "");
        const auto plain = std::find(pictures.begin(), pictures.end(), Shown(cell));
        ASSERT_NE(plain, pictures.end());
        EXPECT_EQ((plain - pictures.begin()) % 2, 0) << "a lit picture before any win";
        firstViews.push_back(Shown(cell));
    }
    // Before the first spin the cells stand still.
    loop.RunSteps(50);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(StripY(*cells[i]), -72);
        EXPECT_EQ(Shown(*cells[i]), firstViews[i]);
    }
}

/// The symbol of a plain picture; -1 for a lit one or one that is no symbol.
int32_t PlainSymbol(const std::vector<Sprite*>& pictures, const Sprite* shown) {
    const auto at = std::find(pictures.begin(), pictures.end(), shown);
    // Even positions are plain pictures: position 12 gives symbol 6, while 13 is its lit twin and
    // gives -1. The end check comes first, so a sprite that is not in the list also gives -1.
    if (at == pictures.end() || (at - pictures.begin()) % 2 != 0) return -1;
    return static_cast<int32_t>((at - pictures.begin()) / 2);
}

TEST_F(Cs_RollQuorTest, SetIniFillsEveryStripWithARunOfTheReelListSoNoRowIsOnePlaceholder) {
    const auto& reel = Quor_Data::FinList_M1;
    // Fixed seeds make a failing arrangement repeatable, and the trace names the seed.
    for (uint64_t seed : {1, 2, 3, 7, 42, 1000}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::Seed(seed);
        // SetIni is called again on cells that already have their pictures, so each seed deals new
        // strips without rebuilding the scene.
        for (int32_t i = 0; i < 9; ++i) cells[static_cast<size_t>(i)]->SetIni(pictures, i);
        std::array<std::vector<int32_t>, 4> rows;
        for (const Cs_RollQuor* cell : cells) {
            std::array<int32_t, 4> strip{};
            for (size_t k = 0; k < 4; ++k) {
                strip[k] = PlainSymbol(pictures, cell->Roll_Img[k]->GetSprite());
                ASSERT_GE(strip[k], 0) << "picture " << k << " is no plain symbol";
                // Row k gathers picture k of all nine cells, which is what a player would see side
                // by side at that height.
                rows[k].push_back(strip[k]);
            }
            bool onTheReel = false;
            // Tries each place on the reel as the top of the strip and wraps past the end, so a
            // strip may begin on the last entry and continue with the first. The search stops at
            // the first match, which leaves onTheReel true.
            for (size_t top = 0; top < reel.size() && !onTheReel; ++top) {
                onTheReel = true;
                for (size_t k = 0; k < 4; ++k)
                    onTheReel = onTheReel && reel[(top + k) % reel.size()] == strip[k];
            }
            EXPECT_TRUE(onTheReel) << strip[0] << strip[1] << strip[2] << strip[3];
        }
        // Picture 0 rolls in first, picture 1 is in the window: neither row may be one symbol.
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE("picture " + std::to_string(k));
            // Nine occurrences of the first cell's symbol would mean that the whole row is alike.
            EXPECT_NE(std::count(rows[k].begin(), rows[k].end(), rows[k][0]), 9);
        }
    }
}

TEST_F(Cs_RollQuorTest, NoRowOfTheFirstSpinIsOneSymbolAcrossTheNineCells) {
    // Each cell is sent to a different symbol, so the row on which they finally stop is mixed as
    // well.
    for (int32_t i = 0; i < 9; ++i) cells[static_cast<size_t>(i)]->Go(i);
    // The ninth cell stops on step 292, so 300 steps cover the whole spin.
    for (int step = 1; step <= 300; ++step) {
        loop.RunSteps(1);
        for (size_t k = 0; k < 4; ++k) {
            std::vector<int32_t> row;
            for (const Cs_RollQuor* cell : cells)
                row.push_back(PlainSymbol(pictures, cell->Roll_Img[k]->GetSprite()));
            // Checked before the next line because nine unknown pictures would also count as nine
            // alike. It proves as well that no lit picture turns up during a spin.
            ASSERT_EQ(std::count(row.begin(), row.end(), -1), 0) << "step " << step << ", " << k;
            ASSERT_NE(std::count(row.begin(), row.end(), row[0]), 9)
                << "step " << step << ", " << k;
        }
    }
}

TEST_F(Cs_RollQuorTest, NineCellsStopInCellOrderTwentyStepsApartOnTheirSymbols) {
    // Nine spins in a row: every cell stops once on every symbol.
    for (int32_t spin = 0; spin < 9; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        std::array<int32_t, 9> symbol{};
        for (int32_t i = 0; i < 9; ++i) {
            // Shifting by the spin number takes each cell through all nine symbols: cell 8 gets 8
            // on the first spin, then 0, then 1.
            symbol[static_cast<size_t>(i)] = (i + spin) % 9;
            cells[static_cast<size_t>(i)]->Go(symbol[static_cast<size_t>(i)]);
        }
        std::array<int, 9> stoppedAt{};
        for (int step = 1; step <= 300; ++step) {
            loop.RunSteps(1);
            for (size_t i = 0; i < 9; ++i) {
                // Roll_Ok stays set after the stop, so only the first step that shows it is kept;
                // 0 means not stopped yet.
                if (cells[i]->Roll_Ok && stoppedAt[i] == 0) stoppedAt[i] = step;
                // The slow phase needs whole units on a grid of 4 to meet -72 exactly.
                ASSERT_EQ(static_cast<int>(StripY(*cells[i])) % 4, 0);
            }
        }
        for (int32_t i = 0; i < 9; ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            const Cs_RollQuor& cell = *cells[static_cast<size_t>(i)];
            // Cell 0 stops on step 132 and cell 8 on step 292. The count is the same on every spin
            // because each one begins with the strip resting at -72.
            EXPECT_EQ(stoppedAt[static_cast<size_t>(i)], 132 + 20 * i);
            EXPECT_EQ(cell.Roll_PA, "Roll_OK");
            EXPECT_EQ(StripY(cell), -72);
            EXPECT_EQ(Shown(cell), Plain(symbol[static_cast<size_t>(i)]));
        }
    }
}

TEST_F(Cs_RollQuorTest, AStripThatStandsAtZeroNeedsFourStepsMore) {
    Cs_RollQuor& cell = *cells[0];
    // Go does not move the strip back to its resting place, so the spin begins from wherever it
    // stands, and the stop comes at 136 instead of 132.
    cell.Roll->GetGameObject().SetLocalPosition({0, 0, 0});
    cell.Go(6);
    EXPECT_EQ(RunUntilStopped(cell), 136);
    EXPECT_EQ(Shown(cell), Plain(6));
}

TEST_F(Cs_RollQuorTest, AWinningCellBlinksLitAndPlainEveryThreeTenthsOfASecond) {
    Cs_RollQuor& cell = *cells[4];
    cell.Go(3);
    ASSERT_GT(RunUntilStopped(cell), 0);
    ShowWinBox(cell);
    // 0.3 s is 15 steps of 0.02 s and the clock must be strictly later: the 16th step. Each
    // toggle restarts the wait from its own step.
    std::vector<int> toggles;
    Sprite* before = Shown(cell);
    EXPECT_EQ(before, Plain(3));
    for (int step = 1; step <= 100; ++step) {
        loop.RunSteps(1);
        Sprite* now = Shown(cell);
        ASSERT_TRUE(now == Plain(3) || now == Lit(3)) << "step " << step;
        // Only changes are recorded, so the list holds the steps on which the picture switched,
        // not how long it stayed.
        if (now != before) toggles.push_back(step);
        before = now;
    }
    // The gaps are 16 steps, not 15, because each wait begins at the toggle before it. A seventh
    // toggle would fall on step 112, after the loop has ended.
    EXPECT_EQ(toggles, (std::vector<int>{16, 32, 48, 64, 80, 96}));
    EXPECT_EQ(Shown(cell), Plain(3));  // after an even number of toggles
    EXPECT_TRUE(cell.Roll_Box->GetGameObject().ActiveSelf());
    EXPECT_EQ(cell.Roll_BoxBG->GetColor(), (Color{1, 0, 1, 1}));
}

TEST_F(Cs_RollQuorTest, GoOnABlinkingCellStopsTheBlinkAndHidesTheFrameAtOnce) {
    Cs_RollQuor& cell = *cells[2];
    cell.Go(5);
    ASSERT_GT(RunUntilStopped(cell), 0);
    ShowWinBox(cell);
    // Sixteen steps bring the first toggle, so Go meets the cell while its lit picture is showing.
    loop.RunSteps(16);
    ASSERT_EQ(Shown(cell), Lit(5));

    cell.Go(1);
    // No step has run since Go, so these checks show that it clears the win state itself: the
    // flags, the phase text, the frame and the frame's colour, which returns from magenta to
    // white.
    EXPECT_FALSE(cell.IsWin);
    EXPECT_FALSE(cell.Roll_Ok);
    EXPECT_EQ(cell.Roll_PA, "Roll_0");
    EXPECT_FALSE(cell.Roll_Box->GetGameObject().ActiveSelf());
    EXPECT_EQ(cell.Roll_BoxBG->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(StripY(cell), -72) << "Go itself does not move the strip";

    // The interrupted blink costs no time: cell 2 stops on step 172, as in an ordinary spin.
    EXPECT_EQ(RunUntilStopped(cell), 132 + 20 * 2);
    EXPECT_EQ(Shown(cell), Plain(1));
    // No blink after the spin: the plain picture stays.
    for (int step = 0; step < 60; ++step) {
        loop.RunSteps(1);
        ASSERT_EQ(Shown(cell), Plain(1)) << "step " << step;
    }
}

TEST_F(Cs_RollQuorTest, DelayTimeCheckIsTrueOnlyStrictlyAfterTheWait) {
    Cs_RollQuor& cell = *cells[0];
    cell.DelayTime_0();
    EXPECT_EQ(cell.NowTimer, scene.Time());
    // No time has passed since DelayTime_0, and the comparison is strict, so even a wait of 0 is
    // not over yet.
    EXPECT_FALSE(cell.DelayTime_Ck(0));
    // Four steps of 0.02 s make 0.08 s, which is past 0.07 but short of 0.09.
    loop.RunSteps(4);
    EXPECT_TRUE(cell.DelayTime_Ck(0.07f));
    EXPECT_FALSE(cell.DelayTime_Ck(0.09f));
    loop.RunSteps(2);
    // Six steps make 0.12 s since the one DelayTime_0 call; the checks in between have not
    // restarted the wait.
    EXPECT_TRUE(cell.DelayTime_Ck(0.1f));
}

}  // namespace
