/*
 * Follows the sliding background for 8000 fixed steps, checking its position after each one and
 * recording the steps on which move_x changes. The recorded turns then give the bounds and the
 * length of a sweep.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Assets/Scripts/Game/Cs_BackGround.h"
#include "support/GameScene.h"

namespace {

using Cs_BackGroundTest = GameScene;

TEST_F(Cs_BackGroundTest, TheBackgroundTurnsOnTheStepAfterCrossingABoundAndOnlyThere) {
    GameObject& background = scene.CreateObject("Background");
    background.SetLocalPosition({100, 40, 3});
    const Cs_BackGround& slider = background.AddComponent<Cs_BackGround>();
    EXPECT_EQ(slider.move_x, 0.1f);

    struct Turn {
        int step;
        float x;  // where the step that crossed the bound left it
    };
    std::vector<Turn> turns;
    float x = background.LocalPosition().x;
    float direction = slider.move_x;
    // At 0.1 a step this covers 800 units: 130 to the left bound, then two sweeps of 280, and too
    // little for a fourth turn.
    for (int step = 1; step <= 8000; ++step) {
        loop.RunSteps(1);
        const Vec3 now = background.LocalPosition();
        // move_x is subtracted, and the crossing step still moves the old way.
        ASSERT_EQ(now.x, x - direction) << "step " << step;
        ASSERT_EQ(now.y, 40);
        ASSERT_EQ(now.z, 3);
        ASSERT_GT(now.x, -30.1f - 1e-3f);
        ASSERT_LT(now.x, 250.1f + 1e-3f);
        if (slider.move_x != direction) turns.push_back({step, now.x});
        direction = slider.move_x;
        x = now.x;
    }
    // Left from 100 to below -30 (about 1300 steps), then 2800-step sweeps between the bounds.
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_LT(turns[0].x, -30);
    EXPECT_GT(turns[1].x, 250);
    EXPECT_LT(turns[2].x, -30);
    EXPECT_NEAR(turns[0].step, 1301, 2);
    EXPECT_NEAR(turns[1].step - turns[0].step, 2801, 2);
    EXPECT_NEAR(turns[2].step - turns[1].step, 2801, 2);
}

}  // namespace
