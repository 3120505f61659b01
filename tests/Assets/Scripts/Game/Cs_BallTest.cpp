/*
 * Runs the ball template in small physics scenes to check its collider settings, the moment it
 * takes its bet, and which trigger tags remove it. The bet comes from the shared
 * Quor_Data::TotalBet, so the bet test sets that value itself at each stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "Assets/Scripts/Game/Cs_Ball.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/GameScene.h"

namespace {

using Cs_BallTest = GameScene;

TEST_F(Cs_BallTest, TheTemplateIsADynamicBallOfRadiusTwelveTaggedBall) {
    GameObject& ball = Make("Prefabs/Ball2D");
    EXPECT_EQ(ball.Tag(), "Ball");
    ASSERT_NE(ball.GetComponent<Cs_Ball>(), nullptr);
    const Rigidbody2D* body = ball.GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType, Rigidbody2D::Type::Dynamic);
    const CircleCollider2D* circle = ball.GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius, 12);
    EXPECT_FALSE(circle->IsTrigger);
    EXPECT_NEAR(circle->Restitution, 0.5f, 0.1f);
    EXPECT_LE(circle->Friction, 0.2f);
}

TEST_F(Cs_BallTest, TheBallTakesTheBetCurrentAtItsStartNotAtItsCreation) {
    Quor_Data::TotalBet = 80;
    GameObject& ball = Make("Prefabs/Ball2D");
    Quor_Data::TotalBet = 640;  // a bet press between the payment and the ball's start
    // The ball starts on this first step, so it reads 640, not the 80 that was set when it was
    // made.
    loop.RunSteps(1);
    const Cs_Ball& paid = *ball.GetComponent<Cs_Ball>();
    EXPECT_EQ(paid.bet, 640);
    Quor_Data::TotalBet = 160;
    loop.RunSteps(5);
    EXPECT_EQ(paid.bet, 640);
}

TEST_F(Cs_BallTest, OnlyATriggerTaggedWallRemovesTheBall) {
    struct Case {
        const char* tag;
        // "Wall_LR" shows that the whole tag has to match, not just its beginning.
        bool removed;
    } cases[] = {{"Wall", true}, {"Wall_LR", false}, {"Spin", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& floor = scene.CreateObject("Floor");
        floor.SetTag(c.tag);
        floor.SetPosition({0, -100, 0});
        auto& box = floor.AddComponent<BoxCollider2D>();
        box.Size = {640, 20};
        box.IsTrigger = true;
        GameObject& ball = Make("Prefabs/Ball2D");
        ball.SetPosition({0, 0, 0});
        bool passed = false;
        for (int step = 0; step < 60 && Alive(&ball); ++step) {
            loop.RunSteps(1);
            // The floor reaches down to -110 and the ball's radius is 12, so below -130 the ball
            // has cleared it completely.
            if (Alive(&ball) && ball.Position().y < -130) passed = true;
        }
        EXPECT_EQ(!Alive(&ball), c.removed);
        EXPECT_EQ(passed, !c.removed);
        // The next case builds its floor and ball in the same place, so a surviving ball has to go
        // first.
        if (Alive(&ball)) scene.Destroy(ball);
        scene.Destroy(floor);
        loop.RunSteps(1);
    }
}

}  // namespace
