#include "Assets/Plugins/KelvadADS_401.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/AdsFixture.h"
#include "support/LogCapture.h"

namespace {

using VideoAdsSimulation::ShowOutcome;

class KelvadADS_401Test : public AdsFixture {};

TEST_F(KelvadADS_401Test, LoadsBothUnitsOnceInitialised) {
    LogCapture log;
    StartAds();
    Run(0.3);
    ASSERT_NE(Ads::MyKelvadADS, nullptr);
    EXPECT_FALSE(Video().IsReady());
    EXPECT_FALSE(Video().IsReadyShow());
    Run(2.0);  // 0.5 s to initialise, 1 s to load
    EXPECT_TRUE(Video().IsReady());
    EXPECT_TRUE(Video().IsReadyShow());
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "nothing");
    EXPECT_EQ(log.Text(Log::Level::Info),
              "Kelvad Ads initialization complete.\n"
              "loading Ad Unit:Interstitial_Android\n"
              "loading Ad Unit:Rewarded_Android\n");
}

TEST_F(KelvadADS_401Test, FailedInitialisationLeavesBothUnitsUnreadyForGood) {
    LogCapture log;
    StartAds({.initializationSucceeds = false});
    Run(10);
    EXPECT_FALSE(Video().IsReady());
    EXPECT_FALSE(Video().IsReadyShow());
    EXPECT_EQ(log.Text(Log::Level::Info),
              "Kelvad Ads Initialization Failed: INTERNAL_ERROR - the network could not be "
              "reached\n");
}

TEST_F(KelvadADS_401Test, FailedLoadIsNotRetried) {
    LogCapture log;
    StartAds();
    VideoAdsSimulation::ScriptLoads({false, true});
    Run(30);
    EXPECT_FALSE(Video().IsReady());
    EXPECT_TRUE(Video().IsReadyShow());
    EXPECT_NE(log.Text(Log::Level::Info)
                  .find("Error loading Ad Unit: Interstitial_Android - NO_FILL - no ad to show\n"),
              std::string::npos);
}

struct ShowCase {
    const char* name;
    bool rewarded;
    ShowOutcome outcome;
    const char* flowAfter;  // Ads_Flow once the show has ended
    bool readyAtOnce;       // the unit's ready flag right after the end
    const char* logLine;
    friend void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }
};

class KelvadShowTest : public AdsFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(KelvadShowTest, EndOfAShow) {
    const ShowCase& c = GetParam();
    StartAds({.showSeconds = 4.0});
    VideoAdsSimulation::ScriptShows({c.outcome});
    Run(2.0);
    auto ready = [&] { return c.rewarded ? Video().IsReadyShow() : Video().IsReady(); };
    auto show = [&] { c.rewarded ? Video().ShowRewardedAd() : Video().ShowAd(); };
    ASSERT_TRUE(ready());

    LogCapture log;
    show();
    const char* requested = c.rewarded ? "ShowRewardAds" : "Video_ShowAds";
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, requested);  // written straight after the request
    // A played show ends after its 4 s, a failed one at once.
    const double plays = c.outcome == ShowOutcome::Failed ? 0.0 : 4.0;
    Run(plays / 2);
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, requested);  // still playing (or failed)
    Run(plays / 2 + 0.1);
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, c.flowAfter);
    EXPECT_EQ(ready(), c.readyAtOnce);
    EXPECT_NE(log.Text(Log::Level::Info).find(c.logLine), std::string::npos)
        << log.Text(Log::Level::Info);
    Run(1.1);  // a reload, where one started, has landed by now
    EXPECT_TRUE(ready());
    if (c.readyAtOnce) return;  // nothing fresh was loaded to show

    // The fresh ad plays: the next show, no longer scripted, is watched to the end.
    show();
    Run(4.1);
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, c.rewarded ? "ShowAds_OK" : "Video_ShowAds_OK");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, KelvadShowTest,
    ::testing::Values(
        ShowCase{"InterstitialCompleted", false, ShowOutcome::Completed, "Video_ShowAds_OK", false,
                 "Interstitial_Android Ad ShowStart\nInterstitial_Android Ad Completed\n"
                 "Kelvad Ads Interstitial Ad Completed\n"},
        ShowCase{"InterstitialSkipped", false, ShowOutcome::Skipped, "Video_ShowAds_Skipped", false,
                 "Kelvad Ads Interstitial Ad Skipped\n"},
        ShowCase{"RewardedCompleted", true, ShowOutcome::Completed, "ShowAds_OK", false,
                 "Kelvad Ads Rewarded Ad Completed\n"},
        // A skipped rewarded video writes nothing and reloads nothing: still "ready".
        ShowCase{"RewardedSkipped", true, ShowOutcome::Skipped, "ShowRewardAds", true,
                 "Rewarded_Android Ad Completed\n"},
        ShowCase{"InterstitialNeitherState", false, ShowOutcome::Unknown, "Video_ShowAds", true,
                 "Interstitial_Android Ad Completed\n"},
        // A failed show only logs, and the network has used the ad up: the unit reloads.
        ShowCase{"InterstitialFailed", false, ShowOutcome::Failed, "Video_ShowAds", false,
                 "Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - playback "
                 "failed\n"},
        ShowCase{"RewardedFailed", true, ShowOutcome::Failed, "ShowRewardAds", false,
                 "Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - playback "
                 "failed\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KelvadADS_401Test, TwoRequestsThatFailTogetherReloadOnce) {
    StartAds();
    VideoAdsSimulation::ScriptShows({ShowOutcome::Failed});
    Run(2.0);
    LogCapture log;
    Video().ShowAd();
    Video().ShowAd();  // before the first failure has come: the network has nothing loaded now
    Run(0.1);
    EXPECT_FALSE(Video().IsReady());
    Run(1.1);
    EXPECT_TRUE(Video().IsReady());
    const std::string info = log.Text(Log::Level::Info);
    EXPECT_NE(info.find("Error showing Ad Unit Interstitial_Android: NOT_READY"), std::string::npos)
        << info;
    const std::string loaded = "loading Ad Unit:Interstitial_Android\n";
    const size_t first = info.find(loaded);
    ASSERT_NE(first, std::string::npos) << info;
    EXPECT_EQ(info.find(loaded, first + 1), std::string::npos) << info;
}

// The network raises its events on a thread of its own while the main thread polls the flags
// every frame, as a real SDK does; the ThreadSanitizer build runs this test.
TEST_F(KelvadADS_401Test, FlagsStayWholeWhenEventsComeOnTheNetworkThread) {
    StartAds({.loadSeconds = 0.1,
              .showSeconds = 0.2,
              .thread = VideoAdsSimulation::EventThread::Network});
    KelvadAdsInfo::Ads_Flow = "";
    int completed = 0, waited = 0;
    for (int frame = 0; frame < 100000 && completed < 20; ++frame) {
        loop.RunSteps(1);
        // Give the network's thread a moment, as the frames of a real game would.
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        if (KelvadAdsInfo::Ads_Flow == "Video_ShowAds_OK") {
            ++completed;
            KelvadAdsInfo::Ads_Flow = "";
        } else if (KelvadAdsInfo::Ads_Flow == "Video_ShowAds" && ++waited > 100) {
            // Asked while the ready flag was still the stale one of the ad just finished:
            // the show failed (only logged). Ask again.
            KelvadAdsInfo::Ads_Flow = "";
        }
        if (Video().IsReady() && KelvadAdsInfo::Ads_Flow == "") {
            Video().ShowAd();
            waited = 0;
        }
    }
    EXPECT_EQ(completed, 20);
}

}  // namespace
