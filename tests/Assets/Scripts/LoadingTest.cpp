#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Assets/Plugins/Credit.h"
#include "Assets/Scripts/Loading.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "support/TableFixture.h"

namespace {

using MainAdsSimulation::AdKind;

class LoadingTest : public TableFixture {
protected:
    ~LoadingTest() override { Device::OverrideLanguage(std::nullopt); }

    /// How the loading screen went, step by step, until it handed over.
    struct Run {
        int bannerBase = 0;            // banner loads asked for before the launch
        std::string steps;             // every step Pa took before the hand-over, in order
        int32_t ticksAtLobby = -1;     // Tcnt in the frame the lobby was made
        int appOpenShownAtTick = -1;   // Tcnt when the app-open ad went on screen
        int bannerRequests = 0;        // banner loads asked for by then
        bool blinked = true;           // the label was shown on odd ticks, hidden on even ones
        int stepsAfterShowEnded = -1;  // steps from the app-open show's end to the lobby
    };

    int BannerRequests() const {
        int n = 0;
        for (const LogCapture::Line& line : log.Lines()) n += line.text == "Loading banner ad.";
        return n;
    }

    /// Launches and runs until the lobby stands (at most `limit` steps).
    Run RunToLobby(VideoAdsSimulation::Settings video, int limit = 3000) {
        GameObject& startup = Launch(1, video);
        Loading& loading = *startup.Find("Loading")->GetComponent<Loading>();
        Run run;
        run.bannerBase = BannerRequests();
        run.steps = loading.Pa;
        int showEndedAt = -1;
        for (int step = 0; step < limit && !scene.FindRoot("GameMenu"); ++step) {
            const int32_t ticks = loading.Tcnt;
            const float lastTick = loading.NowTimers;
            Steps(1);
            if (scene.FindRoot("GameMenu")) {
                // The screen went with that frame: its blink tick, if it came, is worked out
                // as the screen does it.
                run.ticksAtLobby = ticks + (scene.Time() > lastTick + 0.31f ? 1 : 0);
                if (showEndedAt >= 0) run.stepsAfterShowEnded = step - showEndedAt;
                run.bannerRequests = BannerRequests() - run.bannerBase;
                break;
            }
            if (run.steps.substr(run.steps.rfind(' ') + 1) != loading.Pa)
                run.steps += " " + loading.Pa;
            if (run.appOpenShownAtTick < 0 && MainAdsSimulation::Showing() == AdKind::AppOpen)
                run.appOpenShownAtTick = loading.Tcnt;
            if (showEndedAt < 0 && AppOpenAdManager::Instance().IsShowIngAd() > 2)
                showEndedAt = step;
            if (loading.Tcnt != ticks && loading.Txt_Load->GetGameObject().ActiveSelf() !=
                                             (loading.Tcnt % 2 == 1))
                run.blinked = false;
        }
        // The screen is gone with the frame that made the lobby.
        EXPECT_EQ(startup.Find("Loading"), nullptr);
        return run;
    }
};

// The loading screen's steps with and without each kind of ad: the hand-over comes at the 16th
// blink tick without any ad, when an ad is over, or at the 101st tick when an ad never ends.
TEST_F(LoadingTest, HandsOverToTheLobbyWhenTheAdIsOverOrAtATimeOut) {
    struct Case {
        const char* name;
        std::function<void(VideoAdsSimulation::Settings&, MainAdsSimulation::Settings&)> setUp;
        const char* steps;
        int32_t lowestTicks, highestTicks;  // Tcnt in the frame that makes the lobby
    };
    const Case cases[] = {
        {"no ad at all",
         [](auto& video, auto& main) {
             video.fill = 0;
             main.appOpen.fill = 0;
         },
         "ad_01", 16, 16},
        {"an app-open ad that loads at once",
         [](auto& video, auto& main) {
             video.fill = 0;
             main.initializationSeconds = 0;
             main.appOpen.loadSeconds = 0;
         },
         "ad_01 ad_02", 1, 100},
        {"an app-open ad that fails to open",
         [](auto&, auto& main) {
             main.appOpen.outcome = MainAdsSimulation::ShowOutcome::FailedToOpen;
         },
         "ad_01 ad_02", 1, 15},
        {"an app-open ad that never closes",
         [](auto&, auto& main) { main.appOpen.showSeconds = 1e6; }, "ad_01 ad_02", 101, 101},
        {"a video interstitial",
         [](auto&, auto& main) { main.appOpen.fill = 0; }, "ad_01 ad_03", 17, 100},
        {"a video interstitial that never ends",
         [](auto& video, auto& main) {
             main.appOpen.fill = 0;
             video.showSeconds = 1e6;
         },
         "ad_01 ad_03", 101, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoAdsSimulation::Settings video;
        mainAds = {};
        c.setUp(video, mainAds);
        const Run run = RunToLobby(video);
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_GE(run.ticksAtLobby, c.lowestTicks);
        EXPECT_LE(run.ticksAtLobby, c.highestTicks);
        EXPECT_TRUE(run.blinked);
        // Asked for once, by the hand-over: the main controller takes it up in the next frame.
        EXPECT_LE(run.bannerRequests, 1);
        Steps(5);
        EXPECT_EQ(BannerRequests() - run.bannerBase, 1);
        // However the interstitial ended, its flags do not reach the lobby.
        if (run.steps.find("ad_03") != std::string::npos) {
            EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "");
            EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "");
        }
        CloseAll();
        AdmobInfo::Reset();
        KelvadAdsInfo::Reset();
        AppOpenAdManager::Reset();
    }
}

// An app-open ad is shown in the frame it becomes available, within the first second, and the
// lobby follows as soon as its show has ended.
TEST_F(LoadingTest, AnAppOpenAdIsShownAtOnceAndTheLobbyFollowsItsEnd) {
    mainAds.appOpen.fill = 1;
    mainAds.initializationSeconds = 0;
    mainAds.appOpen.loadSeconds = 0;
    VideoAdsSimulation::Settings video;
    video.fill = 0;
    const Run run = RunToLobby(video);
    EXPECT_EQ(run.appOpenShownAtTick, 0);
    EXPECT_EQ(MainAdsSimulation::Tally(AdKind::AppOpen).shown, 1u);
    // In the frame that finds the show over, or the next one when the news came after the
    // screen's turn in the frame.
    EXPECT_GE(run.stepsAfterShowEnded, 0);
    EXPECT_LE(run.stepsAfterShowEnded, 1);
}

// The credit a launch finds: a first run stores 10000, a credit below 100 (or damaged) comes back
// as 10000 and is stored, 100 or more stays as it is and nothing is written.
TEST_F(LoadingTest, TheLaunchGivesAFreshCreditOnlyToAFirstRunOrASpentOne) {
    struct Case {
        std::optional<std::string> stored;
        int64_t credit;
        std::string after;  // the stored text afterwards
        int64_t refill;
    };
    const Case cases[] = {
        {std::nullopt, 10000, "10000", 10000}, {"99", 10000, "10000", 9901},
        {"0", 10000, "10000", 10000},          {"-5", 10000, "10000", 10000},
        {"100", 100, "100", 0},                {"123456", 123456, "123456", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        GsData::Reset();
        FrontLedger::Reset();
        TempDir folder;
        SettingsStore launch(folder.File("settings.db"));
        SettingsStore::Use(&launch);
        if (c.stored) {
            launch.SetString("Glimmerdrop_Credit", *c.stored);
            ASSERT_TRUE(launch.Flush());
        }
        Loading::PrepareGame();
        EXPECT_EQ(GsData::MyCoins, c.credit);
        EXPECT_EQ(FrontLedger::Refills, c.refill);
        EXPECT_EQ(FrontLedger::RefillsPaid, c.refill > 0 ? 1 : 0);
        EXPECT_EQ(FrontLedger::LaunchCredit + FrontLedger::Refills, GsData::MyCoins);
        // What the next launch finds on disk.
        std::string onDisk;
        ASSERT_TRUE(SettingsStore::ReadFromFile(launch.File(), "Glimmerdrop_Credit", onDisk));
        EXPECT_EQ(onDisk, c.after);
        SettingsStore::Use(&store);
    }
}

// Chinese and Traditional Chinese get the Chinese texts that code builds; every other language,
// Simplified Chinese included, the English ones. The display asks never to sleep.
TEST_F(LoadingTest, TheDeviceLanguageChoosesTheLanguageOfTheCodeBuiltTexts) {
    const std::pair<SystemLanguage, int32_t> cases[] = {
        {SystemLanguage::Chinese, 0},           {SystemLanguage::ChineseTraditional, 0},
        {SystemLanguage::English, 1},           {SystemLanguage::ChineseSimplified, 1},
        {SystemLanguage::Japanese, 1},          {SystemLanguage::Unknown, 1},
    };
    for (const auto& [language, mode] : cases) {
        Device::OverrideLanguage(language);
        GsData::LanguageMode = -1;
        Loading::PrepareGame();
        EXPECT_EQ(GsData::LanguageMode, mode) << EnumName(language);
    }
    EXPECT_TRUE(Device::SleepDisabled());
}

}  // namespace
