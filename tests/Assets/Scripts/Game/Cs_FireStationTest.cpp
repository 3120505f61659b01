/*
 * Lets the launcher sweep between two side walls and notes where it turns, then checks how GoFire
 * arms it. The sweep runs once with sensor walls and once with solid ones, since a contact of
 * either kind must reverse the launcher exactly once. Its direction is the sign of moive_x, which
 * is subtracted from the position on each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Assets/Scripts/Game/Cs_FireStation.h"
#include "platform/physics/Collider2D.h"
#include "support/GameScene.h"

namespace {

class Cs_FireStationTest : public GameScene {
protected:
    /// A static side wall as the table has them: a collider tagged "Wall_LR".
    GameObject& Wall(float x, bool sensor) {
        GameObject& wall = scene.CreateObject("Wall");
        wall.SetTag("Wall_LR");
        wall.SetPosition({x, 0, 0});
        auto& box = wall.AddComponent<BoxCollider2D>();
        box.Size = {20, 960};
        box.IsTrigger = sensor;
        return wall;
    }
};

TEST_F(Cs_FireStationTest, TheLauncherTurnsOncePerWallContactAndSweepsTheBoardInSeconds) {
    for (bool sensorWalls : {true, false}) {
        SCOPED_TRACE(sensorWalls ? "sensor walls" : "solid walls");
        GameObject& left = Wall(-310, sensorWalls);
        GameObject& right = Wall(310, sensorWalls);
        GameObject& launcher = Make("Quorvale/Prefabs/Launcher");
        launcher.SetPosition({0, 400, 0});
        const Cs_FireStation& station = *launcher.GetComponent<Cs_FireStation>();
        ASSERT_NE(station.ballTmp, nullptr);
        const float speed = std::abs(station.moive_x);
        EXPECT_GE(speed, 1.6f);
        EXPECT_LE(speed, 2.4f);

        // Turn steps and on which side each happened.
        std::vector<int> turns;
        std::vector<float> sides;
        float direction = station.moive_x;
        float x = launcher.Position().x;
        for (int step = 1; step <= 1500; ++step) {
            loop.RunSteps(1);
            const float now = launcher.Position().x;
            // The direction read before the step still applies to the step that touches the wall;
            // the reversed one counts from the next.
            ASSERT_EQ(now, x - direction) << "step " << step;
            ASSERT_LT(std::abs(now), 310.0f);
            EXPECT_EQ(launcher.Position().y, 400);
            const Vec3 spawn = station.ballTmp->Position();
            // The spawn point has to travel with the launcher, or balls would drop from a place it
            // has left.
            EXPECT_EQ(spawn.x, now);
            EXPECT_LT(spawn.y, 400 - 22) << "below the nozzle";
            if (station.moive_x != direction) {
                turns.push_back(step);
                sides.push_back(now);
            }
            direction = station.moive_x;
            x = now;
        }
        // 620 units between the walls, less the launcher's 88: a sweep of about 250 steps.
        ASSERT_GE(turns.size(), 5u);
        for (size_t i = 1; i < turns.size(); ++i) {
            SCOPED_TRACE(i);
            // The walls stand on opposite sides of zero, so turns at alternate walls give a
            // negative product. A launcher that reversed twice in one contact would fail here and
            // on the minimum gap.
            EXPECT_LT(sides[i] * sides[i - 1], 0) << "two turns at the same wall";
            EXPECT_GT(turns[i] - turns[i - 1], 200);
            EXPECT_LT(turns[i] - turns[i - 1], 300);
        }
        // Walls left from the first pass would also touch the second launcher.
        for (GameObject* gone : {&launcher, &left, &right}) scene.Destroy(*gone);
        loop.RunSteps(1);
    }
}

TEST_F(Cs_FireStationTest, GoFireArmsTheLauncherWithADelayOfOneHundredToOneHundredNineteen) {
    GameObject& launcher = Make("Quorvale/Prefabs/Launcher");
    Cs_FireStation& station = *launcher.GetComponent<Cs_FireStation>();
    EXPECT_EQ(station.cnt, 80);
    EXPECT_FALSE(station.IsCanFire);
    // One flag for each delay from 100 to 119. With 400 even draws each value is expected about 20
    // times, so an unset flag points to a narrower range.
    std::vector<bool> seen(20, false);
    for (int i = 0; i < 400; ++i) {
        station.GoFire(i % 2 == 0);
        EXPECT_EQ(station.IsCanFire, i % 2 == 0);
        ASSERT_GE(station.cnt, 100);
        ASSERT_LT(station.cnt, 120);
        seen[static_cast<size_t>(station.cnt - 100)] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 20);
}

}  // namespace
