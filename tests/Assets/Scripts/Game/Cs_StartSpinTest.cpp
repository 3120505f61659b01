#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Scripts/Game/Cs_Ball.h"
#include "Assets/Scripts/Game/Cs_StartSpin.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "support/GameScene.h"

namespace {

/// Places a spin target during its first fixed step, as the table's spawner does.
class StepSpawner : public Component {
public:
    Vec3 At;
    GameObject* Placed = nullptr;
    void FixedUpdate() override {
        if (Placed) return;
        Placed = GetScene().Instantiate("Prefabs/StartSpin");
        if (Placed) Placed->SetPosition(At);
    }
};

/// A board with a camera and one target from the real templates, struck by real balls falling
/// under the real physics.
class Cs_StartSpinTest : public GameScene {
protected:
    Cs_StartSpinTest() { camera.AddComponent<Camera>(); }

    GameObject& Target(const std::string& path, Vec3 at = {100, 0, 0}) {
        GameObject& target = Make(path);
        target.SetPosition(at);
        return target;
    }
    /// A ball placed so that, falling, it meets the drifting target about 15 steps later.
    GameObject& DropBallOn(const GameObject& target) {
        GameObject& ball = Make("Prefabs/Ball2D");
        const Vec3 at = target.Position();
        ball.SetPosition({at.x - 24, at.y + 60, 0});
        return ball;
    }
    /// Runs until the ball is gone; false if it is still there after `limit` steps.
    bool RunUntilGone(const GameObject& ball, int limit = 60) {
        for (int step = 0; step < limit; ++step) {
            loop.RunSteps(1);
            if (!Alive(&ball)) return true;
        }
        return false;
    }
    /// A static sensor strip, as the table's side walls and floor are.
    GameObject& Sensor(const std::string& tag, Vec3 at, Vec2 size) {
        GameObject& wall = scene.CreateObject(tag);
        wall.SetTag(tag);
        wall.SetPosition(at);
        auto& box = wall.AddComponent<BoxCollider2D>();
        box.Size = size;
        box.IsTrigger = true;
        return wall;
    }

    GameObject& camera = scene.CreateObject("Main Camera");
};

struct HitCase {
    const char* path;
    bool queuesSpin;
    int32_t coinRate;  // 0: no coin-box reward
    bool shakesCamera;
    const char* clip;
};

const HitCase kHits[] = {
    {"Prefabs/StartSpin", true, 0, false, "Quorvale/Audio/d9.wav"},
    {"Prefabs/NoSpin", false, 0, true, "Quorvale/Audio/Ghost.wav"},
    {"Prefabs/CoinBox_x1", false, 1, false, "Quorvale/Audio/win77.wav"},
    {"Prefabs/CoinBox_x3", false, 3, false, "Quorvale/Audio/win77.wav"},
    {"Prefabs/CoinBox_x5", false, 5, false, "Quorvale/Audio/win77.wav"},
    {"Prefabs/CoinBox_x10", false, 10, false, "Quorvale/Audio/win77.wav"},
};

TEST_F(Cs_StartSpinTest, ABallStrikingEachKindQueuesWhatTheKindGivesWithTheBallsOwnBet) {
    for (const HitCase& c : kHits) {
        SCOPED_TRACE(c.path);
        Quor_Data::Reset();
        GameObject& target = Target(c.path);
        GameObject& ball = DropBallOn(target);
        Quor_Data::TotalBet = 160;
        loop.RunSteps(1);  // the ball starts with the bet of now
        Quor_Data::TotalBet = 80;
        const Vec3 cameraAt = camera.Position();
        ASSERT_TRUE(RunUntilGone(ball)) << "the ball never met the target";
        const float hitTime = scene.Time();

        EXPECT_EQ(Quor_Data::SpinArr,
                  c.queuesSpin ? std::vector<int32_t>{160} : std::vector<int32_t>{});
        EXPECT_EQ(Quor_Data::NeedSpin_Cnt, c.queuesSpin ? 1 : 0);
        if (c.coinRate > 0) {
            ASSERT_EQ(Quor_Data::MyCoinBoxWin.size(), 1u);
            const CoinBoxWin& win = Quor_Data::MyCoinBoxWin.front();
            EXPECT_EQ(win.rate, c.coinRate);
            EXPECT_EQ(win.bet, 160);
            EXPECT_EQ(win.x, 0);
            EXPECT_EQ(win.y, 0);
        } else {
            EXPECT_TRUE(Quor_Data::MyCoinBoxWin.empty());
        }
        const AudioSource* sound = target.GetComponent<Cs_StartSpin>()->Sound_Audio;
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->Clip, nullptr);
        EXPECT_EQ(sound->Clip->File(), std::string(GLIMMER_RESOURCES_DIR) + "/" + c.clip);
        EXPECT_EQ(sound->Volume, 0.3f);
        EXPECT_EQ(sound->RolloffMode, AudioSource::Rolloff::Linear);

        // The swell, a quarter turn back for a spin target, and the camera for a ghost.
        EXPECT_EQ(target.LocalRotationZ(), c.queuesSpin ? 90 : 0);
        float largest = 1;
        float cameraMovedAt = -1;
        for (int step = 0; step < 75; ++step) {
            loop.RunSteps(1);
            largest = std::max(largest, target.LocalScale().x);
            if (cameraMovedAt < 0 && !(camera.Position() == cameraAt)) cameraMovedAt = scene.Time();
            EXPECT_EQ(camera.Position().x, cameraAt.x);
        }
        EXPECT_GT(largest, 1.4f);
        EXPECT_EQ(target.LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(target.LocalRotationZ(), 0);
        EXPECT_EQ(Tweens::Count(target), 0u);
        EXPECT_EQ(camera.Position(), cameraAt) << "a shake ends where it began";
        if (c.shakesCamera) {
            EXPECT_GT(cameraMovedAt - hitTime, 0.5f);
            EXPECT_LT(cameraMovedAt - hitTime, 0.55f);
        } else {
            EXPECT_LT(cameraMovedAt, 0) << "only a ghost shakes the camera";
        }
        EXPECT_TRUE(Alive(&target)) << "a target is not used up by a hit";
        scene.Destroy(target);
        loop.RunSteps(1);
    }
}

TEST_F(Cs_StartSpinTest, ATargetStruckByThreeBallsInARowQueuesThreeTimes) {
    GameObject& box = Target("Prefabs/CoinBox_x5", {200, 0, 0});
    GameObject& spin = Target("Prefabs/StartSpin", {200, -300, 0});
    const int32_t bets[] = {80, 160, 320};
    for (int32_t bet : bets) {
        Quor_Data::TotalBet = bet;
        GameObject& first = DropBallOn(box);
        GameObject& second = DropBallOn(spin);
        ASSERT_TRUE(RunUntilGone(first));
        ASSERT_TRUE(RunUntilGone(second));
    }
    EXPECT_EQ(Quor_Data::SpinArr, (std::vector<int32_t>{80, 160, 320}));
    EXPECT_EQ(Quor_Data::NeedSpin_Cnt, 3);
    ASSERT_EQ(Quor_Data::MyCoinBoxWin.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Quor_Data::MyCoinBoxWin[i].rate, 5);
        EXPECT_EQ(Quor_Data::MyCoinBoxWin[i].bet, bets[i]);
    }
}

TEST_F(Cs_StartSpinTest, AnObjectNotTaggedBallCausesNoReaction) {
    GameObject& target = Target("Prefabs/StartSpin");
    GameObject& pebble = DropBallOn(target);
    pebble.SetTag("Pebble");
    Vec3 lowest = pebble.Position();
    for (int step = 0; step < 40; ++step) {
        loop.RunSteps(1);
        EXPECT_EQ(target.LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(target.LocalRotationZ(), 0);
        if (pebble.Position().y < lowest.y) lowest = pebble.Position();
    }
    EXPECT_TRUE(Alive(&pebble));
    EXPECT_GT(lowest.y, target.Position().y) << "it bounced off the target, not through it";
    EXPECT_TRUE(Quor_Data::SpinArr.empty());
    EXPECT_EQ(Quor_Data::NeedSpin_Cnt, 0);
    EXPECT_EQ(Tweens::Count(target), 0u);
    EXPECT_EQ(target.GetComponent<Cs_StartSpin>()->Sound_Audio->Clip, nullptr);
}

TEST_F(Cs_StartSpinTest, ATargetStruckInTheStepThatPlacedItHasItsSoundAlready) {
    // A target made during a fixed step joins that step's physics before its own Start.
    GameObject& ball = Make("Prefabs/Ball2D");
    ball.SetPosition({0, 37, 0});
    Quor_Data::TotalBet = 240;
    loop.RunSteps(1);
    StepSpawner& spawner = scene.CreateObject("Spawner").AddComponent<StepSpawner>();
    spawner.At = {0, ball.Position().y - 36, 0};
    loop.RunSteps(2);  // the spawner's Start, then its first fixed step
    ASSERT_NE(spawner.Placed, nullptr);
    EXPECT_FALSE(Alive(&ball));
    EXPECT_EQ(Quor_Data::SpinArr, (std::vector<int32_t>{240}));
    const AudioSource* sound = spawner.Placed->GetComponent<Cs_StartSpin>()->Sound_Audio;
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->Clip, nullptr);
    EXPECT_EQ(sound->Clip->File(), std::string(GLIMMER_RESOURCES_DIR) + "/Quorvale/Audio/d9.wav");
}

TEST_F(Cs_StartSpinTest, ATargetDriftsTwoUnitsLeftEachStepAndBobsWithAPeriodOfTwelve) {
    // Under a parent, as the spawner puts it: the drift is in world units all the same.
    GameObject& spawner = scene.CreateObject("Spawner");
    spawner.SetPosition({280, 120, 0});
    GameObject& target = Make("Prefabs/StartSpin", &spawner);
    Vec3 before = target.Position();
    for (int step = 1; step <= 36; ++step) {
        loop.RunSteps(1);
        const Vec3 now = target.Position();
        SCOPED_TRACE(step);
        EXPECT_EQ(now.x, before.x - 2);
        EXPECT_EQ(now.y, before.y + (((step - 1) / 6) % 2 == 0 ? 1 : -1));
        before = now;
    }
    EXPECT_EQ(target.Position().y, 120) << "three whole periods";
}

TEST_F(Cs_StartSpinTest, ATargetReachingASideWallIsRemovedWithTheTweensStillRunningOnIt) {
    GameObject& target = Target("Prefabs/StartSpin", {0, 0, 0});
    // The wall's right edge at x = -36: the target's 26-unit collider meets it on step 5.
    Sensor("Wall_LR", {-46, 0, 0}, {20, 400});
    GameObject& ball = Make("Prefabs/Ball2D");
    ball.SetPosition({0, 37, 0});  // already touching: struck on the first step
    const size_t objects = scene.ObjectCount();

    loop.RunSteps(1);
    ASSERT_FALSE(Alive(&ball));
    ASSERT_EQ(Quor_Data::NeedSpin_Cnt, 1);
    ASSERT_EQ(Tweens::Count(target), 2u);
    int removedAt = 0;
    for (int step = 2; step <= 20 && removedAt == 0; ++step) {
        loop.RunSteps(1);
        if (!Alive(&target)) removedAt = step;
    }
    EXPECT_EQ(removedAt, 5);
    EXPECT_LT(scene.ObjectCount(), objects - 1);
    // The swell and the turn would have called back about now; nothing of them may remain.
    loop.RunSteps(40);
    EXPECT_EQ(Quor_Data::NeedSpin_Cnt, 1);
}

}  // namespace
