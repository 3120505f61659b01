/*
 * Drives the reward pop-up through its short life: Set places the label and shows the amount,
 * fixed steps raise it, and it then removes itself. Add, called during the rise, increases the
 * amount and begins the rise again.
 */
#include <gtest/gtest.h>

#include "Assets/Scripts/Game/Cs_BoxCoinAdd.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameScene.h"

namespace {

/// The pop-up under a canvas, as the play flow places it under the table's main canvas.
class Cs_BoxCoinAddTest : public GameScene {
protected:
    Cs_BoxCoinAddTest() { canvas.AddComponent<Canvas>(); }
    // This initialiser runs before the constructor body, so the canvas object exists when its
    // Canvas component is added.
    GameObject& canvas = scene.CreateObject("MainCanvas");
};

TEST_F(Cs_BoxCoinAddTest, SetShowsTheAmountAtItsStartThenRisesOneUnitAStepAndGoesOnThe31st) {
    GameObject& popup = Make("Prefabs/CoinBox_Add", &canvas);
    Cs_BoxCoinAdd& add = *popup.GetComponent<Cs_BoxCoinAdd>();
    ASSERT_NE(add.rc, nullptr);
    ASSERT_NE(add.Txt_CoinBox, nullptr);
    EXPECT_EQ(&add.rc->GetGameObject(), &popup);
    const Vec3 start = add.StartAt;
    // Position and scale are put off their usual values so that the checks after Set prove it
    // resets both.
    popup.SetLocalPosition({-40, 12, 0});
    popup.SetLocalScale({2, 2, 1});
    loop.RunSteps(5);
    EXPECT_EQ(popup.LocalPosition(), (Vec3{-40, 12, 0})) << "no rise before Set";

    add.Set(400);
    EXPECT_EQ(add.Txt_CoinBox->GetText(), "+ 400");
    EXPECT_EQ(popup.LocalPosition(), start);
    EXPECT_EQ(popup.LocalScale(), (Vec3{1, 1, 1}));

    loop.RunSteps(10);
    EXPECT_EQ(popup.LocalPosition(), (Vec3{start.x, start.y + 10, 0}));
    loop.RunSteps(20);
    ASSERT_TRUE(Alive(&popup));
    EXPECT_EQ(popup.LocalPosition(), (Vec3{start.x, start.y + 30, 0}));
    // Thirty steps have raised it by 30 units, and the next one removes it instead of moving it.
    loop.RunSteps(1);
    EXPECT_FALSE(Alive(&popup));
}

TEST_F(Cs_BoxCoinAddTest, AnotherRewardAddsUpOnTheRisingLabelAndStartsItAgain) {
    GameObject& popup = Make("Prefabs/CoinBox_Add", &canvas);
    Cs_BoxCoinAdd& add = *popup.GetComponent<Cs_BoxCoinAdd>();
    add.Set(400);
    loop.RunSteps(20);
    add.Add(160);
    EXPECT_EQ(add.Txt_CoinBox->GetText(), "+ 560");
    EXPECT_EQ(popup.LocalPosition(), add.StartAt);
    // Without a restart, the 20 steps already taken would leave only 11 until removal.
    loop.RunSteps(30);
    EXPECT_TRUE(Alive(&popup)) << "the rise starts again from the new reward";
    loop.RunSteps(1);
    EXPECT_FALSE(Alive(&popup));
}

TEST_F(Cs_BoxCoinAddTest, TheLabelShowsThePlainDigitsOfAnyAmount) {
    const struct {
        // 4096000000 does not fit a signed 32-bit integer, so a narrowed amount would show here.
        int64_t amount;
        const char* shown;
    } cases[] = {{80, "+ 80"}, {409600, "+ 409600"}, {0, "+ 0"}, {4096000000, "+ 4096000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Cs_BoxCoinAdd& add = *Make("Prefabs/CoinBox_Add", &canvas).GetComponent<Cs_BoxCoinAdd>();
        add.Set(c.amount);
        EXPECT_EQ(add.Txt_CoinBox->GetText(), c.shown);
    }
}

}  // namespace
