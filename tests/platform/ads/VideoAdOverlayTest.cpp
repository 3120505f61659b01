/*
 * Plays ads of 8 seconds in a simulated video ad network and checks what the overlay puts on
 * screen: countdown, skip button and words. The fixture places driver, overlay and listener on one
 * object and runs the loop until both placements are loaded, so a test can show one straight away.
 * Time moves in loop steps of 0.02 seconds; the tests step to a moment, then read the panel's
 * texts by path or the listener's last result.
 */
#include "platform/ads/VideoAdOverlay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/VideoAds.h"
#include "platform/ads/VideoAdsDriver.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/core/TextLookup.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace {

/// Loads both placements once the network is up and records how shows end.
class Watcher : public Component,
                public VideoAds::InitializationListener,
                public VideoAds::LoadListener,
                public VideoAds::ShowListener {
public:
    std::string ended;
    void Start() override { VideoAds::Initialize("1234567", false, this); }
    // The network was given a raw pointer to this component when it was initialised, so it has to
    // drop it before the component goes.
    void OnDestroy() override { VideoAds::Forget(this); }
    void OnInitializationComplete() override {
        VideoAds::Load("Interstitial_Android", this);
        VideoAds::Load("Rewarded_Android", this);
    }
    void OnInitializationFailed(VideoAds::InitializationError, std::string_view) override {}
    void OnAdLoaded(std::string_view) override {}
    void OnAdFailedToLoad(std::string_view, VideoAds::LoadError, std::string_view) override {}
    void OnShowFailure(std::string_view, VideoAds::ShowError, std::string_view) override {}
    void OnShowStart(std::string_view) override {}
    void OnShowClick(std::string_view) override {}
    void OnShowComplete(std::string_view placement, VideoAds::CompletionState state) override {
        // Replaced at each end of a show, and any state other than Skipped reads as completed.
        ended = std::string(placement) +
                (state == VideoAds::CompletionState::Skipped ? " skipped" : " completed");
    }
};

class VideoAdOverlayTest : public ::testing::Test {
protected:
    VideoAdOverlayTest() {
        // Set before the driver and overlay exist; the destructor puts the defaults back, since
        // the settings outlive the test.
        VideoAdsSimulation::Configure({.showSeconds = 8});
        GameObject& ads = scene.CreateObject("Ads");
        ads.AddComponent<VideoAdsDriver>();
        ads.AddComponent<VideoAdOverlay>();
        watcher = &ads.AddComponent<Watcher>();
        loop.RunSteps(100);  // initialised and loaded
        panel = ads.Find("VideoAdPanel");
    }
    ~VideoAdOverlayTest() override { VideoAdsSimulation::Configure({}); }

    std::string Countdown() {
        return panel->Find("Card/Countdown")->GetComponent<Text>()->GetText();
    }
    // True only while the panel is active too, not just the button's own flag.
    bool SkipShown() { return panel->Find("Skip")->ActiveInHierarchy(); }
    /// The title, the caption of the seconds and the skip button's label.
    std::vector<std::string> Words() {
        std::vector<std::string> words;
        for (const char* path : {"Card/Badge/Title", "Card/Caption", "Skip/Label"})
            words.push_back(panel->Find(path)->GetComponent<Text>()->GetText());
        return words;
    }

    // Declared in order of need: scene takes the registry, loop and input take the scene, and
    // destruction runs the other way round.
    ComponentRegistry registry;
    Scene scene{registry, SceneSettings{}};
    GameLoop loop{scene};
    UiInput input{scene};
    Watcher* watcher = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(VideoAdOverlayTest, AnInterstitialCountsDownAndCanBeSkippedAfterAFewSeconds) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    VideoAds::Show("Interstitial_Android", watcher);
    loop.RunSteps(1);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Countdown(), "8");
    EXPECT_FALSE(SkipShown());
    loop.RunSteps(160);  // 3.2 s in
    // 8 - 3.2 leaves 4.8 seconds, rounded up to 5.
    EXPECT_EQ(Countdown(), "5");
    ASSERT_TRUE(SkipShown());
    EXPECT_TRUE(input.KeyDown("Escape"));
    loop.RunSteps(1);
    EXPECT_EQ(watcher->ended, "Interstitial_Android skipped");
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(VideoAdOverlayTest, ARewardedVideoCannotBeSkippedAndEndsOnItsOwn) {
    VideoAds::Show("Rewarded_Android", watcher);
    // 7 seconds in, long after the interstitial's skip button appeared, this kind still has none.
    // The further 60 steps reach 8.2 seconds, past the end.
    loop.RunSteps(350);
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(watcher->ended, "");
    loop.RunSteps(60);
    EXPECT_EQ(watcher->ended, "Rewarded_Android completed");
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(VideoAdOverlayTest, ItsWordsAreTheGamesTextsOfTheMomentEachAdStarts) {
    using List = std::vector<std::string>;
    VideoAds::Show("Interstitial_Android", watcher);
    loop.RunSteps(1);
    EXPECT_EQ(Words(), (List{"ADVERTISEMENT", "SECONDS LEFT", "SKIP ▶"})) << "no texts installed";
    // 9 seconds let the first ad end, so that the second starts and takes its words anew.
    loop.RunSteps(450);
    ASSERT_FALSE(panel->ActiveSelf());

    // A key the game's table lacks keeps its own text.
    TextLookup::Install([](std::string_view key) -> std::optional<std::string> {
        if (key == "AdTitle") return "广告";
        if (key == "AdSkip") return "跳过 ▶";
        return std::nullopt;
    });
    VideoAds::Show("Rewarded_Android", watcher);
    loop.RunSteps(1);
    EXPECT_EQ(Words(), (List{"广告", "SECONDS LEFT", "跳过 ▶"}));
    // The lookup is shared by the whole program, so it is removed again; Find then returns the
    // fallback passed to it.
    TextLookup::Install({});
    EXPECT_EQ(TextLookup::Find("AdTitle", "ADVERTISEMENT"), "ADVERTISEMENT");
}

}  // namespace
