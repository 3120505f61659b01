/*
 * Drives a scene in fixed steps and checks what tweens do to an object's scale, rotation and
 * position, when their end callbacks run, and the values of the easing curves. Each fixture test
 * starts tweens on one shared object, runs the loop for a counted number of steps and compares the
 * result. Time moves only through those steps of 0.02 s, so a test can name the exact step at
 * which a tween ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace {

class TweenTest : public ::testing::Test {
protected:
    ComponentRegistry registry;
    Scene scene{registry, SceneSettings{}};
    GameLoop loop{scene};
    // Must stay declared after scene, which creates the object while the fixture is being built.
    GameObject& object = scene.CreateObject("Target");
};

TEST_F(TweenTest, ScaleToEndsOnTheStepThatReachesItsDurationAndCallsBackOnce) {
    int calls = 0;
    uint64_t endStep = 0;
    Tweens::ScaleTo(object, {1.5f, 1.5f, 1.5f}, 0.25f).OnComplete([&] {
        ++calls;
        // Read inside the callback: the step in progress is expected to be counted already, hence
        // 13 and not 12.
        endStep = scene.FixedStepCount();
    });
    // Linear: after 5 steps of 0.02 s, 0.1 / 0.25 of the way.
    loop.RunSteps(5);
    EXPECT_NEAR(object.LocalScale().x, 1.2f, 1e-5);
    // 0.25 s is 12.5 steps: the 13th step ends it, exactly on the target.
    loop.RunSteps(7);
    EXPECT_EQ(calls, 0);
    loop.RunSteps(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(endStep, 13u);
    EXPECT_EQ(object.LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    loop.RunSteps(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::Count(object), 0u);
}

TEST_F(TweenTest, RotateFromTurnsAtOnceThenBackWithTheEase) {
    object.SetLocalRotationZ(10);
    bool done = false;
    Tweens::RotateFromZ(object, 90, 0.2f).SetEase(Ease::InExpo).OnComplete([&] { done = true; });
    EXPECT_EQ(object.LocalRotationZ(), 90);
    loop.RunSteps(5);  // half way; ease-in expo has moved 2^-5 of the way
    // The way back from 90 to 10 is 80 long and 80 / 32 = 2.5 of it is done, so the angle is 87.5.
    EXPECT_NEAR(object.LocalRotationZ(), 90 - 80 * std::pow(2.0f, -5.0f), 1e-3);
    loop.RunSteps(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(object.LocalRotationZ(), 10);
}

TEST_F(TweenTest, ShakeWaitsForItsDelayAndEndsWhereItBegan) {
    object.SetLocalPosition({5, 7, 0});
    bool done = false;
    Tweens::ShakePosition(object, {0, 30, 0}, 0.8f).SetDelay(0.5f).OnComplete([&] { done = true; });
    loop.RunSteps(25);  // the delay
    EXPECT_EQ(object.LocalPosition(), (Vec3{5, 7, 0}));
    float furthest = 0;
    // The shake fills steps 26 to 65. The loop stops one short of its end to check each offset
    // while it still runs; x has no strength and must not drift at all.
    for (int i = 0; i < 39; ++i) {
        loop.RunSteps(1);
        const Vec3 p = object.LocalPosition();
        EXPECT_EQ(p.x, 5);
        EXPECT_LE(std::abs(p.y - 7), 30.0f);
        furthest = std::max(furthest, std::abs(p.y - 7));
    }
    // Without a lower bound, a shake that never moved would pass as well.
    EXPECT_GT(furthest, 10);
    EXPECT_FALSE(done);
    loop.RunSteps(1);  // 65 steps = 1.3 s
    EXPECT_TRUE(done);
    EXPECT_EQ(object.LocalPosition(), (Vec3{5, 7, 0}));
}

TEST_F(TweenTest, EndCallbackMayStartTheNextTweenOfTheSameKind) {
    Tweens::ScaleTo(object, {2, 2, 2}, 0.1f).OnComplete([&] {
        Tweens::ScaleTo(object, {1, 1, 1}, 0.1f);
    });
    loop.RunSteps(5);
    EXPECT_EQ(object.LocalScale(), (Vec3{2, 2, 2}));
    // The callback ran within the fifth step. A count of 1 shows that clearing away the ended
    // tween does not take its successor with it.
    EXPECT_EQ(Tweens::Count(object), 1u);
    loop.RunSteps(5);
    EXPECT_EQ(object.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(Tweens::Count(object), 0u);
}

TEST_F(TweenTest, ANewTweenOfAKindReplacesTheRunningOneAndAShakeCutShortGoesBack) {
    bool firstDone = false;
    Tweens::ScaleTo(object, {3, 3, 3}, 1).OnComplete([&] { firstDone = true; });
    loop.RunSteps(2);
    Tweens::ScaleTo(object, {1, 1, 1}, 0.1f);
    Tweens::ShakePosition(object, {10, 0, 0}, 1);
    loop.RunSteps(3);
    EXPECT_NE(object.LocalPosition().x, 0);
    // Starts while the object is displaced. If this shake took that place as its origin it would
    // end there, so the first one has to be undone before.
    Tweens::ShakePosition(object, {10, 0, 0}, 0.1f);
    // Makes 65 steps (1.3 s) in all, past the 1 s at which the first scaling would have called
    // back.
    loop.RunSteps(60);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(object.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(object.LocalPosition(), (Vec3{0, 0, 0}));  // not left where the first shake was
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    bool done = false;
    Tweens::ScaleTo(object, {2, 2, 2}, 0.2f).OnComplete([&] { done = true; });
    loop.RunSteps(3);
    scene.Destroy(object);
    // The tween would have ended at step 10, so a callback that outlived the object would show by
    // step 33.
    loop.RunSteps(30);
    EXPECT_FALSE(done);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    // The last row passes t = 2 and expects 1: a time past the end keeps the end value.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InExpo, 0, 0},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InExpo, 1, 1},
        {Ease::OutBounce, 0, 0},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutBounce, 1, 1},
        {Ease::OutBounce, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

}  // namespace
