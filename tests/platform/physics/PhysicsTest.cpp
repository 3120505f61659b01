#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/PlatformComponents.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

/// Records the contacts of its object as "<object>:<trigger|hit>:<other tag>"; it may destroy
/// its own object or the other one when touched, as game code does.
class ContactProbe : public Component {
public:
    static inline std::vector<std::string> events;
    bool DestroySelf = false;
    bool DestroyOther = false;
    /// Moved this far along x by code every fixed step (a kinematic drifter).
    float DriftX = 0;

    void FixedUpdate() override {
        if (DriftX == 0) return;
        Vec3 p = GetGameObject().LocalPosition();
        GetGameObject().SetLocalPosition({p.x + DriftX, p.y, p.z});
    }
    void OnCollisionEnter2D(GameObject& other) override {
        Record("hit", other);
        if (DestroyOther) GetScene().Destroy(other);
    }
    void OnTriggerEnter2D(Collider2D& other) override { Record("trigger", other.GetGameObject()); }

private:
    void Record(const char* kind, GameObject& other) {
        // A destroyed object must hear nothing more.
        EXPECT_FALSE(GetGameObject().IsDestroyed());
        EXPECT_FALSE(other.IsDestroyed());
        events.push_back(GetGameObject().Name() + ":" + kind + ":" + other.Tag());
        if (DestroySelf) GetScene().Destroy(GetGameObject());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        ContactProbe::events.clear();
        RegisterPlatformComponents(registry);
        registry.Register<ContactProbe>("ContactProbe")
            .Field("DestroySelf", &ContactProbe::DestroySelf)
            .Field("DestroyOther", &ContactProbe::DestroyOther)
            .Field("DriftX", &ContactProbe::DriftX);
        dir.Write("Ball.json", R"({"name": "Ball", "tag": "Ball", "position": [0, 200],
            "components": [{"type": "Rigidbody2D"},
                           {"type": "CircleCollider2D", "Radius": 12, "Restitution": 0},
                           {"type": "ContactProbe"}]})");
    }

    GameObject& Make(const std::string& path) {
        GameObject* made = scene.Instantiate(path);
        EXPECT_NE(made, nullptr) << log.Text(Log::Level::Error);
        return *made;
    }

    ComponentRegistry registry;
    TempDir dir;
    LogCapture log;
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};
    GameLoop loop{scene};
};

using Events = std::vector<std::string>;

/// Which side of a contact Box2D names first is its own business.
Events Sorted(Events events) {
    std::sort(events.begin(), events.end());
    return events;
}

TEST_F(PhysicsTest, BallFallingThroughASensorTriggersOneEnterOnEachSide) {
    dir.Write("Goal.json", R"({"name": "Goal", "tag": "Goal", "position": [0, 0],
        "components": [{"type": "BoxCollider2D", "Size": [200, 20], "IsTrigger": true},
                       {"type": "ContactProbe"}]})");
    dir.Write("Floor.json", R"({"name": "Floor", "tag": "Floor", "position": [0, -200],
        "components": [{"type": "EdgeCollider2D", "Points": [[-300, 0], [300, 0]]}]})");
    Make("Goal");
    Make("Floor");
    GameObject& ball = Make("Ball");

    loop.RunSteps(300);  // 6 s: through the sensor, onto the floor, at rest
    // The sensor does not stop the ball; the floor does (radius 12 above y = -200).
    EXPECT_NEAR(ball.Position().y, -188, 1.0);
    EXPECT_EQ(Sorted(ContactProbe::events),
              (Events{"Ball:hit:Floor", "Ball:trigger:Goal", "Goal:trigger:Ball"}));
}

TEST_F(PhysicsTest, DestroyingFromACollisionHandlerIsSafe) {
    dir.Write("Box.json", R"({"name": "Box", "tag": "Box", "position": [0, 0],
        "components": [{"type": "BoxCollider2D", "Size": [200, 20]},
                       {"type": "ContactProbe", "DestroyOther": true}]})");
    Make("Box");
    GameObject& ball = Make("Ball");
    ball.GetComponent<ContactProbe>()->DestroySelf = true;  // both sides destroy the ball
    loop.RunSteps(1);
    const int32_t bodies = PhysicsWorld::Of(scene).BodyCount();
    const size_t objects = scene.ObjectCount();

    loop.RunSteps(200);
    EXPECT_EQ(scene.ObjectCount(), objects - 1);
    EXPECT_EQ(PhysicsWorld::Of(scene).BodyCount(), bodies - 1);
    EXPECT_EQ(scene.FindRoot("Ball"), nullptr);
    // Whichever side heard first destroyed the ball; the other then heard nothing.
    ASSERT_EQ(ContactProbe::events.size(), 1u);
    EXPECT_TRUE(ContactProbe::events[0] == "Box:hit:Ball" ||
                ContactProbe::events[0] == "Ball:hit:Box")
        << ContactProbe::events[0];
}

TEST_F(PhysicsTest, KinematicMoverMovedByCodeMeetsAStaticSensor) {
    // Box2D pairs no kinematic body with a static one: the engine reports these overlaps itself.
    dir.Write("Target.json", R"({"name": "Target", "tag": "Spin", "position": [0, 0],
        "components": [{"type": "Rigidbody2D", "BodyType": "Kinematic"},
                       {"type": "CircleCollider2D", "Radius": 20},
                       {"type": "ContactProbe", "DriftX": -5, "DestroySelf": true}]})");
    dir.Write("Wall.json", R"({"name": "Wall", "tag": "Wall_LR", "position": [-100, 0],
        "components": [{"type": "BoxCollider2D", "Size": [20, 400], "IsTrigger": true}]})");
    Make("Wall");
    GameObject& target = Make("Target");

    // The edges meet once the centre is within 30 units of the wall's: after 14 steps of 5.
    loop.RunSteps(13);
    EXPECT_TRUE(ContactProbe::events.empty());
    EXPECT_FALSE(target.IsDestroyed());
    loop.RunSteps(1);
    EXPECT_EQ(ContactProbe::events, (Events{"Target:trigger:Wall_LR"}));
    EXPECT_EQ(scene.FindRoot("Target"), nullptr);
    loop.RunSteps(20);
    EXPECT_EQ(ContactProbe::events.size(), 1u);
}

// A kinematic mover meets what does not move by itself only where one side is a sensor, in the
// step where their shapes first touch, and never a shape that has gone or is inactive.
TEST_F(PhysicsTest, KinematicMoversMeetStillShapesWhereOneIsASensor) {
    constexpr char kCircle[] = R"({"type": "CircleCollider2D", "Radius": 20)";
    constexpr char kBox[] = R"({"type": "BoxCollider2D", "Size": [20, 400])";
    constexpr char kEdge[] = R"({"type": "EdgeCollider2D", "Points": [[0, -200], [0, 0], [0, 200]])";
    constexpr char kKinematic[] = R"({"type": "Rigidbody2D", "BodyType": "Kinematic"}, )";
    constexpr char kSensor[] = R"(, "IsTrigger": true})";
    enum class Then { Stays, GoesInactive, IsDestroyed };
    struct Case {
        const char* name;
        std::string mover, still;
        Then then;
        int step;  // of the first events; 0: none ever
    };
    const Events both{"Mover:trigger:Still", "Still:trigger:Mover"};
    // The circle's centre starts 100 units from the still shape and comes 5 units a step: it
    // touches a box of half-width 10 after 14 steps and a line after 16.
    const Case cases[] = {
        {"solid mover, still sensor", kCircle + std::string("}"), kBox + std::string(kSensor),
         Then::Stays, 14},
        {"sensor mover, still solid", kCircle + std::string(kSensor), kBox + std::string("}"),
         Then::Stays, 14},
        {"sensor mover, still line of two segments", kCircle + std::string(kSensor),
         kEdge + std::string("}"), Then::Stays, 16},
        {"solid mover, sensor on a kinematic body", kCircle + std::string("}"),
         kKinematic + std::string(kBox) + kSensor, Then::Stays, 14},
        {"both solid", kCircle + std::string("}"), kBox + std::string("}"), Then::Stays, 0},
        {"still sensor gone inactive", kCircle + std::string("}"), kBox + std::string(kSensor),
         Then::GoesInactive, 0},
        {"still sensor destroyed", kCircle + std::string("}"), kBox + std::string(kSensor),
         Then::IsDestroyed, 0},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactProbe::events.clear();
        // Templates are read once: each case writes its own.
        const std::string mine = std::to_string(++made);
        dir.Write("Mover" + mine + ".json", R"({"name": "Mover", "tag": "Mover", "components": [)" +
                                    std::string(kKinematic) + c.mover +
                                    R"(, {"type": "ContactProbe", "DriftX": -5}]})");
        dir.Write("Still" + mine + ".json", R"({"name": "Still", "tag": "Still", "position": [-100, 0],
            "components": [)" + c.still + R"(, {"type": "ContactProbe"}]})");
        GameObject& still = Make("Still" + mine);
        GameObject& mover = Make("Mover" + mine);
        loop.RunSteps(1);
        if (c.then == Then::GoesInactive) still.SetActive(false);
        if (c.then == Then::IsDestroyed) scene.Destroy(still);
        int first = 0;
        for (int step = 2; step <= 40 && first == 0; ++step) {
            loop.RunSteps(1);
            if (!ContactProbe::events.empty()) first = step;
        }
        EXPECT_EQ(first, c.step);
        EXPECT_EQ(Sorted(ContactProbe::events), c.step ? both : Events{});
        scene.Destroy(mover);
        if (c.then != Then::IsDestroyed) scene.Destroy(still);
        loop.RunSteps(1);
    }
}

// A ball at rest falls asleep; a kinematic body that code moves must still wake it, whether it
// carries the ball or is pushed into it from close by.
TEST_F(PhysicsTest, AKinematicBodyMovedByCodeWakesTheBallAsleepOnOrBesideIt) {
    dir.Write("Ground.json", R"({"name": "Ground", "position": [0, 0],
        "components": [{"type": "BoxCollider2D", "Size": [600, 20]}]})");
    dir.Write("Lift.json", R"({"name": "Lift", "position": [0, 0],
        "components": [{"type": "Rigidbody2D", "BodyType": "Kinematic"},
                       {"type": "BoxCollider2D", "Size": [100, 20]}]})");
    dir.Write("Pusher.json", R"({"name": "Pusher", "position": [-25, 30],
        "components": [{"type": "Rigidbody2D", "BodyType": "Kinematic"},
                       {"type": "BoxCollider2D", "Size": [20, 40]}]})");
    struct Case {
        const char* name;
        const char* under;  // what the ball rests on, its top 12 units below the ball's centre
        const char* mover;
        Vec2 to;        // where the mover goes, 1/50 of the way a step
        Vec2 ballEnds;  // about where the ball ends
    };
    const Case cases[] = {
        {"lifted", "Lift", "Lift", {0, 100}, {0, 122}},
        // 3 units from the ball's side, within Box2D's margin: their contact exists, untouching.
        {"pushed from beside", "Ground", "Pusher", {-15, 30}, {7, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh(registry, SceneSettings{.resourcesDir = dir.Path().string()});
        GameLoop steps(fresh);
        fresh.Instantiate(c.under);
        GameObject* mover = std::string(c.mover) == c.under ? fresh.FindRoot(c.mover)
                                                            : fresh.Instantiate(c.mover);
        GameObject* ball = fresh.Instantiate("Ball");
        ASSERT_TRUE(mover && ball);
        ball->SetPosition({0, 30, 0});
        steps.RunSteps(200);  // 4 s: at rest long enough to fall asleep
        ASSERT_NEAR(ball->Position().y, 22, 1.5);
        const Vec3 from = mover->Position();
        for (int step = 1; step <= 50; ++step) {
            const float f = static_cast<float>(step) / 50;
            mover->SetPosition({from.x + (c.to.x - from.x) * f, from.y + (c.to.y - from.y) * f, 0});
            steps.RunSteps(1);
        }
        steps.RunSteps(50);
        EXPECT_NEAR(ball->Position().x, c.ballEnds.x, 2);
        EXPECT_NEAR(ball->Position().y, c.ballEnds.y, 2);
    }
}

// A collider without a body follows what code does to its object or to any object above it,
// however seldom: the ball lands on the shelf only where the shelf then is, and while it is live.
TEST_F(PhysicsTest, AStaticColliderFollowsChangesToItsObjectAndItsParents) {
    dir.Write("Stand.json", R"({"name": "Stand", "position": [-100, 0], "children": [
        {"name": "Shelf", "position": [100, 0],
         "components": [{"type": "BoxCollider2D", "Size": [100, 20]}]}]})");
    struct Case {
        const char* name;
        std::function<void(GameObject& stand, GameObject& shelf)> change, later;
        bool lands;
    };
    auto away = [](GameObject& o) { o.SetLocalPosition({300, 0, 0}); };
    auto back = [](GameObject& o) { o.SetLocalPosition({100, 0, 0}); };
    const Case cases[] = {
        {"left alone", nullptr, nullptr, true},
        {"moved away", [&](GameObject&, GameObject& shelf) { away(shelf); }, nullptr, false},
        {"its parent moved away", [&](GameObject& stand, GameObject&) { away(stand); }, nullptr,
         false},
        {"its parent turned", [](GameObject& stand, GameObject&) { stand.SetLocalRotationZ(90); },
         nullptr, false},
        {"moved away and back a step later", [&](GameObject&, GameObject& shelf) { away(shelf); },
         [&](GameObject&, GameObject& shelf) { back(shelf); }, true},
        {"its parent moved away and back a step later",
         [&](GameObject& stand, GameObject&) { away(stand); },
         [](GameObject& stand, GameObject&) { stand.SetLocalPosition({-100, 0, 0}); }, true},
        {"its parent moved away, the shelf back under the ball",
         [&](GameObject& stand, GameObject&) { away(stand); },
         [](GameObject&, GameObject& shelf) { shelf.SetPosition({0, 0, 0}); }, true},
        {"its parent made inactive",
         [](GameObject& stand, GameObject&) { stand.SetActive(false); }, nullptr, false},
        {"its parent made inactive, then active again",
         [](GameObject& stand, GameObject&) { stand.SetActive(false); },
         [](GameObject& stand, GameObject&) { stand.SetActive(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh(registry, SceneSettings{.resourcesDir = dir.Path().string()});
        GameLoop steps(fresh);
        GameObject* stand = fresh.Instantiate("Stand");
        GameObject* ball = fresh.Instantiate("Ball");
        ASSERT_TRUE(stand && ball);
        ball->SetPosition({0, 100, 0});
        steps.RunSteps(10);  // placed, and looked after for a while, unchanged
        if (c.change) c.change(*stand, *stand->Find("Shelf"));
        steps.RunSteps(1);
        if (c.later) c.later(*stand, *stand->Find("Shelf"));
        steps.RunSteps(100);
        if (c.lands) {
            EXPECT_NEAR(ball->Position().y, 22, 1.5);
        } else {
            EXPECT_LT(ball->Position().y, -100);
        }
    }
}

TEST_F(PhysicsTest, AKinematicBodyMovedByCodeKeepsTheExactPlaceCodeGaveIt) {
    dir.Write("Drifter.json", R"({"name": "Drifter", "position": [301, 17],
        "components": [{"type": "Rigidbody2D", "BodyType": "Kinematic"},
                       {"type": "CircleCollider2D", "Radius": 20},
                       {"type": "ContactProbe", "DriftX": -2}]})");
    GameObject& drifter = Make("Drifter");
    drifter.SetLocalRotationZ(33);
    for (int step = 1; step <= 300; ++step) {
        loop.RunSteps(1);
        ASSERT_EQ(drifter.Position().x, 301.0f - 2.0f * static_cast<float>(step)) << step;
        ASSERT_EQ(drifter.Position().y, 17);
        ASSERT_EQ(drifter.RotationZ(), 33);
    }
}

TEST_F(PhysicsTest, BallBouncesOffAKinematicTargetThatCodeMoved) {
    // The target is moved under the falling ball by code; the ball must land on it there.
    dir.Write("Paddle.json", R"({"name": "Paddle", "tag": "Paddle", "position": [400, 0],
        "components": [{"type": "Rigidbody2D", "BodyType": "Kinematic"},
                       {"type": "BoxCollider2D", "Size": [100, 20]},
                       {"type": "ContactProbe"}]})");
    GameObject& paddle = Make("Paddle");
    GameObject& ball = Make("Ball");
    loop.RunSteps(5);
    paddle.SetPosition({0, 0, 0});
    loop.RunSteps(200);
    EXPECT_NEAR(ball.Position().y, 22, 1.5);  // resting on top: 10 + radius 12
    EXPECT_EQ(Sorted(ContactProbe::events), (Events{"Ball:hit:Paddle", "Paddle:hit:Ball"}));
}

TEST_F(PhysicsTest, InactiveObjectsTakeNoPartAndGravityIsASetting) {
    Scene lowGravity(registry,
                     SceneSettings{.resourcesDir = dir.Path().string(), .gravity = {0, -100}});
    GameObject* ball = lowGravity.Instantiate("Ball");
    ASSERT_NE(ball, nullptr);
    GameLoop(lowGravity).RunSteps(50);  // 1 s at 100 units/s²: about 50 units down
    EXPECT_NEAR(ball->Position().y, 150, 2);

    ball->SetActive(false);
    const float y = ball->Position().y;
    GameLoop(lowGravity).RunSteps(50);
    EXPECT_EQ(ball->Position().y, y);
}

TEST_F(PhysicsTest, ARunRepeatsExactly) {
    dir.Write("Pegs.json", R"({"name": "Pegs", "children": [
        {"name": "P1", "position": [-30, 0], "components": [{"type": "CircleCollider2D", "Radius": 6}]},
        {"name": "P2", "position": [25, -60], "components": [{"type": "CircleCollider2D", "Radius": 6}]},
        {"name": "P3", "position": [-5, -120], "components": [{"type": "CircleCollider2D", "Radius": 6}]},
        {"name": "Floor", "position": [0, -300],
         "components": [{"type": "BoxCollider2D", "Size": [600, 20]}]}]})");
    auto run = [&] {
        Scene fresh(registry, SceneSettings{.resourcesDir = dir.Path().string()});
        fresh.Instantiate("Pegs");
        std::vector<GameObject*> balls;
        for (int i = 0; i < 8; ++i) {
            balls.push_back(fresh.Instantiate("Ball"));
            balls.back()->SetPosition({-40.0f + 11 * i, 200.0f + 30 * i, 0});
        }
        GameLoop(fresh).RunSteps(400);
        std::vector<float> state;
        for (const GameObject* b : balls)
            state.insert(state.end(), {b->Position().x, b->Position().y, b->RotationZ()});
        return std::make_pair(state, ContactProbe::events);
    };
    const auto first = run();
    ContactProbe::events.clear();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_GT(first.second.size(), 8u);  // the balls did meet pegs, floor and one another
}

struct LeftOut {
    const char* name;
    std::string object;    // the template "Bad"
    const char* expected;  // in the error
    int32_t bodies;        // in the world afterwards
    friend void PrintTo(const LeftOut& c, std::ostream* out) { *out << c.name; }
};

/// An object of its own with these components.
std::string Alone(const std::string& components) {
    return R"({"name": "Bad", "components": [)" + components + "]}";
}

/// These components on an object whose parent and own place add up beyond 1e6 units.
std::string Far(const std::string& components) {
    return R"({"name": "Bad", "position": [1e6, 0], "children": [{"name": "Far",
        "position": [1e6, 0], "components": [)" +
           components + "]}]}";
}

class LeftOutTest : public PhysicsTest, public ::testing::WithParamInterface<LeftOut> {};

TEST_P(LeftOutTest, IsLeftOutWithAnErrorInsteadOfReachingBox2D) {
    dir.Write("Bad.json", GetParam().object);
    Make("Bad");
    loop.RunSteps(2);
    EXPECT_NE(log.Text(Log::Level::Error).find(GetParam().expected), std::string::npos)
        << log.Text(Log::Level::Error);
    EXPECT_EQ(PhysicsWorld::Of(scene).BodyCount(), GetParam().bodies);
}

constexpr char kShape[] = "collider left out";
constexpr char kOutOfBounds[] = "collider left out: the shape reaches beyond 1e6 units";

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftOutTest,
    ::testing::Values(
        // A static collider keeps its body, without the shape.
        LeftOut{"zero_radius", Alone(R"({"type": "CircleCollider2D", "Radius": 0})"), kShape, 1},
        LeftOut{"flat_box", Alone(R"({"type": "BoxCollider2D", "Size": [10, 0]})"), kShape, 1},
        LeftOut{"two_point_polygon",
                Alone(R"({"type": "PolygonCollider2D", "Points": [[0, 0], [1, 1]]})"), kShape, 1},
        LeftOut{"collinear_polygon",
                Alone(R"({"type": "PolygonCollider2D", "Points": [[0, 0], [5, 5], [10, 10]]})"),
                kShape, 1},
        LeftOut{
            "nine_point_polygon",
            Alone(
                R"({"type": "PolygonCollider2D", "Points": [[10,0],[8,6],[3,9],[-3,9],[-8,6],[-10,0],[-8,-6],[-3,-9],[3,-9]]})"),
            kShape, 1},
        LeftOut{"one_point_edge", Alone(R"({"type": "EdgeCollider2D", "Points": [[0, 0]]})"),
                kShape, 1},
        LeftOut{"repeated_edge_point",
                Alone(R"({"type": "EdgeCollider2D", "Points": [[0, 0], [0, 0], [5, 0]]})"), kShape,
                1},
        LeftOut{"circle_scaled_beyond_bounds",
                R"({"name": "Bad", "scale": [1e6, 1e6],
                    "components": [{"type": "CircleCollider2D", "Radius": 2}]})",
                kOutOfBounds, 1},
        LeftOut{"box_offset_beyond_bounds",
                Alone(R"({"type": "BoxCollider2D", "Size": [10, 10], "Offset": [1e6, 0]})"),
                kOutOfBounds, 1},
        LeftOut{"polygon_offset_beyond_bounds",
                Alone(R"({"type": "PolygonCollider2D", "Points": [[0, 0], [1e6, 0], [0, 1e6]],
                          "Offset": [1e6, 0]})"),
                kOutOfBounds, 1},
        LeftOut{"edge_scaled_beyond_bounds",
                R"({"name": "Bad", "scale": [2, 1], "components": [
                    {"type": "EdgeCollider2D", "Points": [[-1e6, 0], [1e6, 0]]}]})",
                kOutOfBounds, 1},
        // No body is made for these; the collider of a body left out gets no static one either.
        LeftOut{"negative_friction",
                Alone(R"({"type": "CircleCollider2D", "Radius": 5, "Friction": -1})"),
                "collider left out: density, friction and restitution must not be negative", 0},
        LeftOut{"static_collider_beyond_bounds",
                Far(R"({"type": "CircleCollider2D", "Radius": 5})"),
                "object 'Far': collider left out: its object stands or turns beyond 1e6", 0},
        LeftOut{"static_collider_turned_beyond_bounds",
                R"({"name": "Bad", "rotation": 1e6, "children": [{"name": "Turned",
                    "rotation": 1e6, "components": [{"type": "CircleCollider2D", "Radius": 5}]}]})",
                "object 'Turned': collider left out: its object stands or turns beyond 1e6", 0},
        LeftOut{"body_beyond_bounds",
                Far(R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "Radius": 5})"),
                "object 'Far': body left out: its object stands or turns beyond 1e6", 0},
        LeftOut{"negative_damping", Alone(R"({"type": "Rigidbody2D", "AngularDamping": -1},
                         {"type": "CircleCollider2D", "Radius": 5})"),
                "object 'Bad': body left out: damping must not be negative", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
