/*
 * Counts several wins up on the big-win pop-up and tallies how often each step size occurs.
 * NeedShowScore receives the win and runs down to 0 while NoScore climbs to it, and the label
 * follows one step behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Assets/Scripts/Game/Cs_BigWin.h"
#include "platform/ui/Text.h"
#include "support/GameScene.h"

namespace {

using Cs_BigWinTest = GameScene;

struct CountCase {
    int64_t win;
    std::map<int64_t, int> steps;  // step size -> how many times
};

// A size is used only while more than that remains: 2000 takes one step of 1000, then the 1000
// left takes nine of 100, nine of 10 and ten of 1. Steps of 1'000'000 need more than 10'000'000
// left, so 5'000'000 starts with 100'000.
const CountCase kCounts[] = {
    {2000, {{1000, 1}, {100, 9}, {10, 9}, {1, 10}}},
    {11, {{10, 1}, {1, 1}}},
    {100, {{10, 9}, {1, 10}}},
    {1, {{1, 1}}},
    {5'000'000, {{100'000, 49}, {10'000, 9}, {1'000, 9}, {100, 9}, {10, 9}, {1, 10}}},
    {20'000'000,
     {{1'000'000, 10}, {100'000, 99}, {10'000, 9}, {1'000, 9}, {100, 9}, {10, 9}, {1, 10}}},
};

TEST_F(Cs_BigWinTest, TheCounterRunsCoarseToFineAndEndsExactlyOnTheWin) {
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(c.win);
        // As the play flow does: create it, then hand it the win before its first step.
        GameObject& popup = Make("Quorvale/Prefabs/BigWin01");
        Cs_BigWin& counter = *popup.GetComponent<Cs_BigWin>();
        ASSERT_NE(counter.TM_Score, nullptr);
        counter.NeedShowScore = c.win;

        std::map<int64_t, int> steps;
        int64_t shown = 0;
        for (int step = 1; counter.NeedShowScore > 0; ++step) {
            // Stops a counter that would not reach the win from looping forever.
            ASSERT_LT(step, 1000);
            const int64_t before = counter.NoScore;
            loop.RunSteps(1);
            // The label shows the value from before the step.
            EXPECT_EQ(counter.TM_Score->GetText(), std::to_string(before));
            const int64_t made = counter.NoScore - before;
            ASSERT_GT(made, 0);
            ++steps[made];
            shown = counter.NoScore;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(shown, c.win);
        EXPECT_EQ(counter.NeedShowScore, 0);
        // The label lags by one step, so the full win appears only after this extra one.
        loop.RunSteps(1);
        EXPECT_EQ(counter.TM_Score->GetText(), std::to_string(c.win));
        loop.RunSteps(10);
        EXPECT_EQ(counter.NoScore, c.win) << "nothing moves once counted";
        scene.Destroy(popup);
        loop.RunSteps(1);
    }
}

TEST_F(Cs_BigWinTest, TheLabelStartsAtZero) {
    GameObject& popup = Make("Quorvale/Prefabs/BigWin01");
    Cs_BigWin& counter = *popup.GetComponent<Cs_BigWin>();
    counter.TM_Score->SetText("stale");
    loop.RunSteps(1);
    EXPECT_EQ(counter.TM_Score->GetText(), "0");
    EXPECT_EQ(counter.NoScore, 0);
}

}  // namespace
