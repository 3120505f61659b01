/*
 * Checks when a scene calls the hooks of its components, and what creation, destruction,
 * activation and reparenting do to those calls. Probe components append each hook to one global
 * list, and most tests clear that list, run a tick or a whole step and compare it entry by entry,
 * so order, repeats and omissions all count. An action hung on a probe's hook changes the scene in
 * the middle of a tick. The last tests cover world placement, the clock and the accumulator, which
 * need no event list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"

namespace {

// Shared by all probes and outlives each test, so the fixture's constructor empties it. A list
// rather than counters, because the order across objects is what is checked.
std::vector<std::string> g_events;

/// Records every hook it receives as "<object>.<hook>"; a test may hang an action on a hook.
class Probe : public Component {
public:
    // An empty function means that the hook is only recorded.
    std::function<void(Probe&)> onFixed, onUpdate, onDestroy, onAwake;

    void Awake() override { Record("Awake", onAwake); }
    void Start() override { Record("Start", nullptr); }
    void Update() override { Record("Update", onUpdate); }
    void FixedUpdate() override { Record("FixedUpdate", onFixed); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    // Does not go through Record, because the entry also names the other object: "A.Collision:B".
    void OnCollisionEnter2D(GameObject& other) override {
        g_events.push_back(GetGameObject().Name() + ".Collision:" + other.Name());
    }

private:
    // The entry is written before the action runs, so whatever the action sets off appears after
    // its cause, as in "A.FixedUpdate", "B.Awake".
    void Record(const char* hook, const std::function<void(Probe&)>& action) {
        g_events.push_back(GetGameObject().Name() + "." + hook);
        if (action) action(*this);
    }
};

/// Overrides no tick at all, so it must never sit in a tick list.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() : scene(registry, SceneSettings{}) { g_events.clear(); }

    // On an active object, adding the probe calls Awake at once, so "<name>.Awake" is already in
    // the list when this returns. The reference is valid only until the scene deletes the object.
    Probe& Make(const std::string& name, GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<Probe>();
    }

    ComponentRegistry registry;
    Scene scene;
    GameLoop loop{scene};
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAtCreationStartBeforeFirstTicks) {
    Make("A");
    EXPECT_EQ(g_events, Events{"A.Awake"});
    // Each step is a fixed tick followed by a frame, hence FixedUpdate before Update, with Start
    // once ahead of both.
    loop.RunSteps(2);
    EXPECT_EQ(g_events, (Events{"A.Awake", "A.Start", "A.FixedUpdate", "A.Update", "A.FixedUpdate",
                                "A.Update"}));
}

TEST_F(LifecycleTest, ComponentMadeDuringATickStartsOnTheNext) {
    Probe& a = Make("A");
    a.onFixed = [&](Probe& self) {
        self.onFixed = nullptr;
        Make("B");
    };
    loop.RunSteps(2);
    // B's Start opens the next tick, here the frame that follows the fixed step.
    EXPECT_EQ(g_events, (Events{"A.Awake", "A.Start", "A.FixedUpdate", "B.Awake", "B.Start",
                                "A.Update", "B.Update", "A.FixedUpdate", "B.FixedUpdate",
                                "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheTickAndTakesChildren) {
    Probe& a = Make("A");
    Make("Child", &a.GetGameObject());
    Make("B");
    // Gets Awake and Start out of the way, so that the list cleared next holds only what the
    // destruction causes.
    loop.RunSteps(1);
    g_events.clear();
    const size_t before = scene.ObjectCount();

    a.onFixed = [&](Probe& self) {
        scene.Destroy(self.GetGameObject());
        // Still there until the tick ends.
        EXPECT_EQ(scene.ObjectCount(), before);
        EXPECT_TRUE(self.GetGameObject().IsDestroyed());
    };
    // A fixed tick alone, without the frame that RunSteps would add, so the list shows the end of
    // exactly one tick.
    scene.FixedTick();
    // B still gets its turn before A hears OnDestroy, and the parent is told before its child.
    EXPECT_EQ(g_events, (Events{"A.FixedUpdate", "B.FixedUpdate", "A.OnDestroy",
                                "Child.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), before - 2);
    g_events.clear();
    loop.RunSteps(1);
    EXPECT_EQ(g_events, (Events{"B.FixedUpdate", "B.Update"}));
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoFurtherHookInTheSameTick) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    loop.RunSteps(1);
    g_events.clear();
    // A was created first and is ticked first, so B is marked before its own turn comes. B loses
    // its FixedUpdate but still hears OnDestroy.
    a.onFixed = [&](Probe&) { scene.Destroy(b.GetGameObject()); };
    scene.FixedTick();
    EXPECT_EQ(g_events, (Events{"A.FixedUpdate", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneTickIsSafe) {
    Probe& parent = Make("P");
    Probe& child = Make("C", &parent.GetGameObject());
    loop.RunSteps(1);
    g_events.clear();
    // The child is queued before its parent, and then again as part of the parent's tree. Each
    // must still hear OnDestroy once, parent first.
    child.onFixed = [&](Probe& self) {
        scene.Destroy(self.GetGameObject());
        scene.Destroy(parent.GetGameObject());
    };
    // OnDestroy may ask for more destruction; it is carried out in the same flush.
    Probe& other = Make("O");
    // O is not queued until P hears OnDestroy, which is while the queue is already being worked
    // off. The count of 0 below shows that it does not wait for the next tick.
    parent.onDestroy = [&](Probe&) { scene.Destroy(other.GetGameObject()); };
    scene.FixedTick();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // O was made after the list was cleared, so its Awake and Start come first here.
    EXPECT_EQ(g_events, (Events{"O.Awake", "O.Start", "P.FixedUpdate", "C.FixedUpdate",
                                "O.FixedUpdate", "P.OnDestroy", "C.OnDestroy", "O.OnDestroy"}));
}

// An object that changes parent in the tick in which a tree is queued for destruction: whatever
// ends up doomed is heard of and deleted, children included, and leaves no entry in any list
// (ASan catches a list that still points at a deleted component).
TEST_F(LifecycleTest, ReparentingAcrossADoomedTreeKeepsDestructionWhole) {
    struct Case {
        const char* name;
        bool intoDoomed;  // a live tree moved under the doomed one, or a doomed child moved out
    };
    const Case cases[] = {{"IntoADoomedParent", true}, {"OutOfADoomedParent", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a registry and scene of its own, so the object count and tick lists start
        // empty.
        ComponentRegistry r;
        Scene local(r, SceneSettings{});
        auto make = [&](const char* name, GameObject* parent) -> Probe& {
            return local.CreateObject(name, parent).AddComponent<Probe>();
        };
        Probe& a = make("A", nullptr);
        Probe& doomed = make("D", nullptr);
        // M starts on the side it will leave: as a root when it is to move into the doomed tree,
        // under D when it is to move out.
        Probe& moved = make("M", c.intoDoomed ? nullptr : &doomed.GetGameObject());
        make("MC", &moved.GetGameObject());
        local.FixedTick();
        // Also drops the A.OnDestroy that the previous case's scene recorded when it was torn
        // down.
        g_events.clear();
        a.onFixed = [&](Probe&) {
            // The order matters: D is doomed first and M moves afterwards. Going in, M is doomed
            // by its new parent; going out, it was marked together with D and leaving does not
            // save it. Both cases therefore expect the same events.
            local.Destroy(doomed.GetGameObject());
            moved.GetGameObject().SetParent(c.intoDoomed ? &doomed.GetGameObject() : nullptr);
        };
        local.FixedTick();
        EXPECT_EQ(g_events, (Events{"A.FixedUpdate", "D.OnDestroy", "M.OnDestroy", "MC.OnDestroy"}));
        // Four objects were made; D, M and MC are gone and A remains.
        EXPECT_EQ(local.ObjectCount(), 1u);
        g_events.clear();
        // The action refers to D and M, which are deleted by now, so it must not run in the next
        // tick.
        a.onFixed = nullptr;
        local.FixedTick();
        EXPECT_EQ(g_events, Events{"A.FixedUpdate"});
        g_events.clear();
    }
}

TEST_F(LifecycleTest, InactiveObjectsAreNotTickedAndAwakeWhenFirstActivated) {
    GameObject& parent = scene.CreateObject("P");
    // Done before the child exists, so adding the probe to it does not call Awake.
    parent.SetActive(false);
    Probe& child = Make("C", &parent);
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    loop.RunSteps(3);
    EXPECT_TRUE(g_events.empty());

    parent.SetActive(true);
    loop.RunSteps(1);
    EXPECT_EQ(g_events, (Events{"C.Awake", "C.Start", "C.FixedUpdate", "C.Update"}));

    g_events.clear();
    // Awake and Start are behind it now; switching off only stops the ticks and records nothing
    // itself.
    child.GetGameObject().SetActive(false);
    loop.RunSteps(2);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(LifecycleTest, SceneTearDownTellsEveryAwokenComponent) {
    {
        ComponentRegistry r;
        Scene local(r, SceneSettings{});
        local.CreateObject("X").AddComponent<Probe>();
        GameObject& sleeping = local.CreateObject("Y");
        // Switched off before its probe is added, so that probe is never awoken and must not hear
        // OnDestroy either.
        sleeping.SetActive(false);
        sleeping.AddComponent<Probe>();
        local.CreateObject("Z").AddComponent<Quiet>();
    }
    EXPECT_EQ(g_events, (Events{"X.Awake", "X.OnDestroy"}));
}

TEST_F(LifecycleTest, ContactHooksSkipDestroyedOrInactiveReceivers) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& c = Make("C");
    // Delivers a contact in one direction only: the receiver's components hear of the other
    // object, not the reverse.
    auto touch = [&](Probe& receiver, Probe& other) {
        GameObject& with = other.GetGameObject();
        scene.SendContact(receiver.GetGameObject(), with,
                          [&](Component& hearer) { hearer.OnCollisionEnter2D(with); });
    };
    g_events.clear();

    touch(a, b);
    EXPECT_EQ(g_events, Events{"A.Collision:B"});

    g_events.clear();
    // Outside a tick this only marks B. It is not deleted yet, so the references below stay valid
    // and no OnDestroy is recorded.
    scene.Destroy(b.GetGameObject());
    // A is alive, yet it must not hear of a contact with a destroyed object. The next call checks
    // the reverse, a destroyed receiver.
    touch(a, b);
    touch(b, a);
    c.GetGameObject().SetActive(false);
    touch(c, a);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(LifecycleTest, BackgroundAndForegroundReachLiveComponentsOnly) {
    struct Watcher : Component {
        std::vector<bool> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    };
    Watcher& live = scene.CreateObject("Live").AddComponent<Watcher>();
    GameObject& off = scene.CreateObject("Off");
    off.SetActive(false);
    Watcher& hidden = off.AddComponent<Watcher>();
    Watcher& going = scene.CreateObject("Going").AddComponent<Watcher>();
    // Marked but not deleted, since no tick follows, so its list can still be read at the end.
    scene.Destroy(going.GetGameObject());

    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_EQ(live.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hidden.heard.empty());
    EXPECT_TRUE(going.heard.empty());
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPlacement) {
    GameObject& parent = scene.CreateObject("P");
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalRotationZ(90);
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = scene.CreateObject("C");
    // Still a root here, so its local position is also its world position, (10, 20).
    child.SetLocalPosition({10, 20, 0});

    child.SetParent(&parent);
    EXPECT_NEAR(child.Position().x, 10, 1e-3);
    EXPECT_NEAR(child.Position().y, 20, 1e-3);
    // Under a parent turned by 90° and scaled by 2: (10, 20) - (100, 50) = (-90, -30) → (-15, 45).
    EXPECT_NEAR(child.LocalPosition().x, -15, 1e-3);
    EXPECT_NEAR(child.LocalPosition().y, 45, 1e-3);
    // The parent's scale of 2 is divided out, 1 / 2 = 0.5, so the child keeps its size in the
    // world.
    EXPECT_NEAR(child.LocalScale().x, 0.5f, 1e-6);
    EXPECT_NEAR(child.RotationZ(), 0, 1e-4);
    EXPECT_EQ(parent.Find("C"), &child);

    // Without keepWorld the local values stay as they are, so the local (-15, 45) becomes the
    // world position. The child also joins the end of the list of roots.
    child.SetParent(nullptr, /*keepWorld=*/false);
    EXPECT_NEAR(child.Position().x, -15, 1e-3);
    EXPECT_EQ(scene.Roots().back(), &child);

    // A cycle is refused.
    child.SetParent(&parent);
    // The child hangs under the parent again, so this would put the parent below itself. The call
    // changes nothing and the parent stays a root.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(LifecycleTest, ClockComesFromTheStepCount) {
    loop.RunSteps(75);
    EXPECT_EQ(scene.FixedStepCount(), 75u);
    // 75 steps of 0.02 s make 1.5 s. The comparison is exact, so the time must not carry any
    // summing error.
    EXPECT_EQ(scene.Time(), 1.5f);
    // An hour of steps lands on the hour: summing 0.02f in a float would be off by far more.
    loop.RunSteps(180000 - 75);
    EXPECT_EQ(scene.Time(), 3600.0f);
}

TEST_F(LifecycleTest, AccumulatorRunsWholeStepsAndClampsSlowFrames) {
    Make("A");
    loop.Advance(0.05);  // two steps and 0.01 s over
    EXPECT_EQ(scene.FixedStepCount(), 2u);
    // The 0.01 s left over is half of a 0.02 s step. The time checked next includes that
    // remainder: 2 x 0.02 + 0.01 = 0.05.
    EXPECT_NEAR(loop.Alpha(), 0.5, 1e-6);
    EXPECT_NEAR(scene.Time(), 0.05, 1e-6);
    // Adds to the remainder: 0.01 + 0.015 = 0.025 s, which is one more step with 0.005 s over.
    // Without the carry no step would run.
    loop.Advance(0.015);
    EXPECT_EQ(scene.FixedStepCount(), 3u);
    loop.Advance(10.0);  // a stall: at most five steps, the rest dropped
    // Three steps before and five allowed now make 8, where 10 s in full would have run 500.
    EXPECT_EQ(scene.FixedStepCount(), 8u);
}

}  // namespace
