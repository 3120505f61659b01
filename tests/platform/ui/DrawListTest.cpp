/*
 * Checks the list of draw items collected from a scene: where each graphic lands on screen, in
 * what order it is drawn and how it is clipped. The tests build small trees of images, collect a
 * list for a given blend between fixed steps and look items up by their graphic. Images under a
 * canvas and images outside one follow different rules for camera and order, so the parent given
 * to an image matters.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

/// Moves its object 10 units to the right every fixed step.
class Slider : public Component {
public:
    // Works from the object's current position, so after three steps from 0 it stands at 30.
    void FixedUpdate() override {
        const Vec3 p = GetGameObject().LocalPosition();
        GetGameObject().SetLocalPosition({p.x + 10, p.y, p.z});
    }
};

class DrawListTest : public ::testing::Test {
protected:
    // Without a parent the image is a root object and counts as a world graphic; below a canvas it
    // belongs to that canvas.
    Image& MakeImage(const char* name, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.AddComponent<RectTransform>();
        return o.AddComponent<Image>();
    }
    // Matches by address and gives null for a graphic that was not collected. The result points
    // into the list, so it must not be used after the list is gone; calls that pass a temporary
    // list read it within the same expression.
    const DrawItem* Find(const DrawList& list, const Graphic& graphic) {
        for (const DrawItem& item : list.items)
            if (item.graphic == &graphic) return &item;
        return nullptr;
    }

    ComponentRegistry registry;
    Scene scene{registry, SceneSettings{}};
    GameLoop loop{scene};
};

TEST_F(DrawListTest, MovingObjectsAreDrawnBetweenTheirLastTwoFixedSteps) {
    Image& ball = MakeImage("Ball");
    ball.GetGameObject().AddComponent<Slider>();
    // Just made: drawn where it is, with no slide from anywhere.
    EXPECT_EQ(Find(DrawList::Collect(scene, 0.5f), ball)->toScreen.tx, 0);
    loop.RunSteps(3);  // at 30, was at 20
    for (float alpha : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(alpha);
        // An alpha of 0 gives the previous step's place and 1 the latest; 0.25 gives 20 + 2.5 =
        // 22.5.
        EXPECT_NEAR(Find(DrawList::Collect(scene, alpha), ball)->toScreen.tx, 20 + 10 * alpha,
                    1e-4);
    }
}

TEST_F(DrawListTest, TheCameraMovesTheBoardButNotTheCanvas) {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.AddComponent<Camera>();
    eye.SetLocalPosition({0, 30, 0});
    Image& board = MakeImage("Board");
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Image& label = MakeImage("Label", &canvas);
    label.GetGameObject().SetLocalPosition({0, 230, 0});

    const DrawList list = DrawList::Collect(scene, 1);
    EXPECT_EQ(list.camera, eye.GetComponent<Camera>());
    // A camera 30 units up shifts the world 30 down. The label keeps its 230, where a shift would
    // have made it 200.
    EXPECT_EQ(Find(list, board)->toScreen.ty, -30);
    EXPECT_EQ(Find(list, label)->toScreen.ty, 230);
}

TEST_F(DrawListTest, WorldGraphicsBySortingOrderThenCanvasesThenTreeOrder) {
    // Created before the back canvas on purpose: its higher SortingOrder, not the order of
    // creation, must put it last.
    GameObject& front = scene.CreateObject("FrontCanvas");
    front.AddComponent<Canvas>().SortingOrder = 5;
    Image& top = MakeImage("Top", &front);
    GameObject& back = scene.CreateObject("BackCanvas");
    back.AddComponent<Canvas>();
    Image& panel = MakeImage("Panel", &back);
    Image& onPanel = MakeImage("OnPanel", &panel.GetGameObject());
    Image& ball = MakeImage("Ball");
    // The same value as the front canvas, yet the ball must come before both canvases, since world
    // graphics are drawn first.
    ball.SortingOrder = 5;
    Image& background = MakeImage("Background");
    background.SortingOrder = -10;
    Image& hidden = MakeImage("Hidden");
    hidden.GetGameObject().SetActive(false);

    const DrawList list = DrawList::Collect(scene, 1);
    // An ASSERT, because the loop below indexes five items. Six images exist; the inactive one
    // must be left out.
    ASSERT_EQ(list.items.size(), 5u);
    const Graphic* order[] = {&background, &ball, &panel, &onPanel, &top};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.items[i].graphic, order[i]) << i;
}

TEST_F(DrawListTest, MasksClipWhatIsBelowThemToTheirRectangle) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Image& window = MakeImage("Window", &canvas);
    window.GetGameObject().SetLocalPosition({0, -72, 0});
    window.GetGameObject().GetComponent<RectTransform>()->Size = {120, 60};
    window.GetGameObject().AddComponent<Mask>();
    Image& strip = MakeImage("Strip", &window.GetGameObject());

    const DrawList list = DrawList::Collect(scene, 1);
    // A mask clips what is below it in the tree, not the image on its own object.
    EXPECT_FALSE(Find(list, window)->clipped);
    const DrawItem& clipped = *Find(list, strip);
    EXPECT_TRUE(clipped.clipped);
    // The rectangle is given by its lower-left corner and size: 0 - 120 / 2 = -60 and -72 - 60 / 2
    // = -102.
    EXPECT_EQ(clipped.clip, (Rect{-60, -102, 120, 60}));
}

}  // namespace
