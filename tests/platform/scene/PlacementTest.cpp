#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace {

/// Runs an action in each fixed step and in each frame, as game code moves things.
class Mover : public Component {
public:
    std::function<void(GameObject&)> onFixed, onUpdate;
    void FixedUpdate() override {
        if (onFixed) onFixed(GetGameObject());
    }
    void Update() override {
        if (onUpdate) onUpdate(GetGameObject());
    }
};

// Public: the tables of changes below reach into it.
class PlacementTest : public ::testing::Test {
public:
    PlacementTest() {
        top.SetLocalPosition({100, 50, 0});
        top.SetLocalRotationZ(30);
        middle.SetLocalPosition({-20, 7, 0});
        middle.SetLocalScale({2, 0.5f, 1});
        middle.SetLocalRotationZ(-75);
        leaf.SetLocalPosition({3, 11, 0});
        leaf.SetLocalRotationZ(12);
    }

    /// The world placement worked out afresh from the local values up the tree.
    static Vec3 WorldPosition(const GameObject& o) {
        return o.Parent() ? o.Parent()->TransformPoint(o.LocalPosition()) : o.LocalPosition();
    }
    static float WorldRotation(const GameObject& o) {
        return o.Parent() ? WorldRotation(*o.Parent()) + o.LocalRotationZ() : o.LocalRotationZ();
    }

    ComponentRegistry registry;
    Scene scene{registry, SceneSettings{}};
    GameObject& top = scene.CreateObject("Top");
    GameObject& middle = scene.CreateObject("Middle", &top);
    GameObject& leaf = scene.CreateObject("Leaf", &middle);
    GameObject& other = scene.CreateObject("Other");
};

// A world placement asked for before a change must never be what is answered after it, whatever
// changes and wherever up the tree.
TEST_F(PlacementTest, TheWorldPlacementFollowsEveryChangeUpTheTree) {
    struct Change {
        const char* name;
        std::function<void(PlacementTest&)> apply;
    };
    const Change changes[] = {
        {"top moves", [](PlacementTest& t) { t.top.SetLocalPosition({-40, 9, 0}); }},
        {"top turns", [](PlacementTest& t) { t.top.SetLocalRotationZ(-110); }},
        {"top scales", [](PlacementTest& t) { t.top.SetLocalScale({3, 3, 1}); }},
        {"middle placed in the world", [](PlacementTest& t) { t.middle.SetPosition({5, 5, 0}); }},
        {"middle turned in the world", [](PlacementTest& t) { t.middle.SetRotationZ(200); }},
        {"leaf moves", [](PlacementTest& t) { t.leaf.SetLocalPosition({-8, 1, 0}); }},
        {"leaf placed in the world", [](PlacementTest& t) { t.leaf.SetPosition({60, -30, 0}); }},
        {"leaf goes under another object",
         [](PlacementTest& t) { t.leaf.SetParent(&t.other, /*keepWorld=*/false); }},
        {"its new parent moves", [](PlacementTest& t) { t.other.SetLocalPosition({1, 2, 0}); }},
        {"leaf comes back, keeping its place", [](PlacementTest& t) { t.leaf.SetParent(&t.top); }},
        {"middle goes to the top", [](PlacementTest& t) { t.middle.SetParent(nullptr, false); }},
        {"leaf goes under middle again", [](PlacementTest& t) { t.leaf.SetParent(&t.middle); }},
        {"middle moves", [](PlacementTest& t) { t.middle.SetLocalPosition({0, -90, 0}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        for (GameObject* o : {&top, &middle, &leaf, &other}) {
            o->Position();
            o->RotationZ();
        }
        change.apply(*this);
        for (const GameObject* o : {&top, &middle, &leaf, &other}) {
            SCOPED_TRACE(o->Name());
            const Vec3 expected = WorldPosition(*o);
            EXPECT_EQ(o->Position().x, expected.x);
            EXPECT_EQ(o->Position().y, expected.y);
            EXPECT_EQ(o->RotationZ(), WorldRotation(*o));
        }
    }
}

// What drawing blends from: the local placement at the start of the latest fixed step, whenever
// in the step or in the frames after it the object moved.
TEST_F(PlacementTest, ThePreviousPlacementIsTheOneAtTheStartOfTheLatestStep) {
    auto moveX = [](float dx) {
        return [dx](GameObject& o) {
            const Vec3 p = o.LocalPosition();
            o.SetLocalPosition({p.x + dx, p.y, p.z});
        };
    };
    struct Case {
        const char* name;
        std::function<void(GameObject&)> onFixed, onUpdate;
        int steps;
        float previousX, nowX;
    };
    const Case cases[] = {
        {"still", nullptr, nullptr, 3, 0, 0},
        {"moved once a step", moveX(10), nullptr, 3, 20, 30},
        {"moved twice a step",
         [&](GameObject& o) {
             moveX(4)(o);
             moveX(6)(o);
         },
         nullptr, 3, 20, 30},
        // A frame's move shows from the next step on: that step starts where the frame left it.
        {"moved in frames only", nullptr, moveX(5), 3, 15, 15},
        {"moved in steps and frames", moveX(10), moveX(1), 3, 23, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.CreateObject(c.name);
        Mover& mover = o.AddComponent<Mover>();
        mover.onFixed = c.onFixed;
        mover.onUpdate = c.onUpdate;
        const uint64_t start = scene.FixedStepCount();
        while (scene.FixedStepCount() < start + c.steps) {
            scene.FrameTick(0.01f, 0.01f);
            scene.FixedTick();
        }
        EXPECT_EQ(o.PreviousLocalPose().position.x, c.previousX);
        EXPECT_EQ(o.LocalPosition().x, c.nowX);
        scene.Destroy(o);
        scene.FixedTick();
    }
}

// Made or moved under another parent in a step: shown where it is, with no slide from anywhere.
TEST_F(PlacementTest, AnObjectMadeOrReparentedInAStepHasNoEarlierPlacement) {
    scene.FixedTick();
    leaf.SetLocalPosition({40, 0, 0});
    leaf.SetParent(&other, /*keepWorld=*/false);
    leaf.SetLocalPosition({45, 0, 0});
    GameObject& made = scene.CreateObject("Made");
    made.SetLocalPosition({70, 0, 0});
    EXPECT_EQ(leaf.PreviousLocalPose().position.x, 45);
    EXPECT_EQ(made.PreviousLocalPose().position.x, 70);
    scene.FixedTick();
    made.SetLocalPosition({80, 0, 0});
    EXPECT_EQ(leaf.PreviousLocalPose().position.x, 45);
    EXPECT_EQ(made.PreviousLocalPose().position.x, 70);
}

}  // namespace
