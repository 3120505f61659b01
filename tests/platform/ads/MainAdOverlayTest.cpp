/*
 * Drives the overlay of a full-screen ad and the banner strip through a simulated ad network, then
 * reads back the scene objects and the text of the events raised. A test loads an ad or banner,
 * runs the loop for some seconds, presses a point or key and compares what Events() hands over.
 * Events() empties its record on reading, so a comparison covers what came since the last one.
 * Presses and state changes show after a further frame, hence the single steps before the checks.
 */
#include "platform/ads/MainAdOverlay.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/MainAdBannerStrip.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "support/MainAdsFixture.h"

namespace {

using namespace MainAdsTesting;

// The position in kKinds has to be the kind that settings.rewarded governs, or the 8 seconds set
// in SetUp would not apply to the ad shown.
const Kind& kRewarded = kKinds[1];

/// The driver's overlay and strip over a rewarded ad of 8 seconds.
class MainAdScreensTest : public MainAdsFixture {
protected:
    void SetUp() override {
        MainAdsSimulation::Settings settings;
        settings.rewarded.showSeconds = 8;
        Start(settings);
        GameObject& ads = *scene.FindRoot("Ads");
        panel = ads.Find("MainAdPanel");
        strip = ads.Find("MainAdBanner");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(strip, nullptr);
    }

    /// A rewarded ad on screen, its opening events taken.
    void ShowRewarded() {
        // The assertions return from this helper alone and need a void function, so the ad goes
        // into a member instead of a return value.
        ad = LoadAndShow(kRewarded);
        ASSERT_NE(ad, nullptr);
        loop.RunSteps(1);
        ASSERT_EQ(Events(), "opened\nimpression\npaid 1500 USD\n");
    }
    std::string Countdown() {
        return panel->Find("Card/Countdown")->GetComponent<Text>()->GetText();
    }
    void Press(Vec2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
        loop.RunSteps(1);
    }

    UiInput input{scene};
    GameObject* panel = nullptr;
    GameObject* strip = nullptr;
    std::shared_ptr<FullScreenAd> ad;
};

constexpr Vec2 kCloseButton{0, -250};
constexpr Vec2 kOnTheAd{0, 300};
constexpr Vec2 kOnTheStrip{0, -455};

enum class Closing { Escape, CloseButton, None };

// One way for a show to end. The opening events were taken before, so events holds just those of
// the ending.
struct CloseCase {
    const char* name;
    double after;  // seconds of the 8 the ad has played
    Closing closing;
    const char* events;
    // gtest finds this by argument lookup and prints the case by name instead of by its bytes.
    friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class MainAdOverlayTest : public MainAdScreensTest,
                          public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainAdOverlayTest, ThePlayerClosesTheAdAndOnlyTheWholeAdPays) {
    const CloseCase& c = GetParam();
    EXPECT_FALSE(panel->ActiveSelf());
    ShowRewarded();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Countdown(), "8");
    Run(c.after);
    switch (c.closing) {
        case Closing::Escape:
            EXPECT_TRUE(input.KeyDown("Escape"));
            break;
        case Closing::CloseButton:
            Press(kCloseButton);
            break;
        case Closing::None:
            break;
    }
    // Escape runs no frame by itself, and the ad watched to the end gets one step beyond its 8
    // seconds.
    loop.RunSteps(1);
    EXPECT_EQ(Events(), c.events);
    EXPECT_FALSE(panel->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MainAdOverlayTest,
    ::testing::Values(CloseCase{"Escape", 2, Closing::Escape, "closed\n"},
                      CloseCase{"CloseButton", 2, Closing::CloseButton, "closed\n"},
                      CloseCase{"CloseButtonAMomentBeforeTheEnd", 7.9, Closing::CloseButton,
                                "closed\n"},
                      CloseCase{"WatchedToTheEnd", 8, Closing::None, "reward coins 10\nclosed\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainAdScreensTest, TheOverlayCountsDownAndAPressOnTheAdIsAClick) {
    EXPECT_FALSE(input.KeyDown("Escape"));  // nothing on screen to close
    ShowRewarded();
    Run(2.5);
    // About 5.5 seconds are left, shown as 6: the countdown rounds up, so it still reads 8 right
    // after the opening.
    EXPECT_EQ(Countdown(), "6");
    Press(kOnTheAd);
    EXPECT_EQ(Events(), "clicked\n");
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(MainAdScreensTest, TheStripSitsOnTheBottomEdgeWhileTheBannerIsVisible) {
    EXPECT_FALSE(strip->ActiveSelf());
    const auto banner = CreateBanner();
    banner->LoadAd({});
    Run(0.9);
    EXPECT_FALSE(strip->ActiveSelf());  // not loaded yet
    Run(0.2);
    EXPECT_EQ(Events(), "loaded\n");
    ASSERT_TRUE(strip->ActiveSelf());
    const Vec2 size = strip->GetComponent<RectTransform>()->Size;
    EXPECT_EQ(size.x, 640);
    EXPECT_EQ(size.y, 50);
    // Half the height of 50 below -455 gives -480.
    EXPECT_EQ(strip->LocalPosition().y, -455);  // its lower edge on the screen's
    Press(kOnTheStrip);
    EXPECT_EQ(Events(), "opened\n");
    banner->Hide();
    // Hiding acts on the banner at once, but the strip object follows in the next frame.
    loop.RunSteps(1);
    EXPECT_FALSE(strip->ActiveSelf());
    banner->Show();
    loop.RunSteps(1);
    EXPECT_TRUE(strip->ActiveSelf());
    banner->Destroy();
    loop.RunSteps(1);
    EXPECT_FALSE(strip->ActiveSelf());
}

TEST_F(MainAdScreensTest, AFullScreenAdCoversTheStrip) {
    const auto banner = CreateBanner();
    banner->LoadAd({});
    Run(1.1);
    // Drops the banner's loaded event, which ShowRewarded would otherwise find ahead of the
    // opening ones and fail on.
    Events();
    ShowRewarded();
    Press(kOnTheStrip);
    EXPECT_EQ(Events(), "clicked\n");  // the ad's, not the banner's
    banner->Destroy();
}

}  // namespace
