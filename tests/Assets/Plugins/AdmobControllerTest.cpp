#include "Assets/Plugins/AdmobController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Assets/Plugins/AdmobOpenAdController.h"
#include "Assets/Plugins/AppOpenAdManager.h"
#include "Assets/Plugins/GData.h"
#include "platform/ads/MainAds.h"
#include "platform/ads/MainAdsDriver.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/core/DateTime.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

using MainAdsSimulation::AdKind;
using MainAdsSimulation::EventThread;
using MainAdsSimulation::ShowOutcome;

/// The main network's machinery as the start-up scene has it (driver, controller, app-open
/// controller) over a freshly configured simulated network, with every flag as at launch.
class AdmobControllerTest : public ::testing::Test {
protected:
    AdmobControllerTest() {
        AdmobInfo::Reset();
        AppOpenAdManager::Reset();
    }
    ~AdmobControllerTest() override {
        scene.reset();
        AppOpenAdManager::Reset();
        MainAdsSimulation::Configure({});
        AdmobInfo::Reset();
    }

    /// Starts the machinery and runs until every kind has had time to load.
    AdmobController& Start(MainAdsSimulation::Settings settings = {}, bool testMode = false,
                           std::string openAds = "ma-app-pub-1111222233334444/1000000004") {
        MainAdsSimulation::Configure(settings);
        GameObject& machinery = scene->CreateObject("AdMachinery");
        machinery.AddComponent<MainAdsDriver>();
        AdmobController& c = machinery.AddComponent<AdmobController>();
        c.IsTestMode = testMode;
        c.androidInterstitial = "  ma-app-pub-1111222233334444/1000000001 ";
        c.androidBanner = "ma-app-pub-1111222233334444/1000000002\t";
        c.androidRewardedVideo = " ma-app-pub-1111222233334444/1000000003";
        c.android_OpenAds = openAds;
        c.Rew_androidInterstitial = "ma-app-pub-1111222233334444/1000000005";
        machinery.AddComponent<AdmobOpenAdController>();
        Run(2.0);
        return c;
    }
    void Run(double seconds) { loop->RunSteps(static_cast<uint64_t>(seconds * 50 + 0.5)); }
    void Frame() { loop->RunSteps(1); }
    /// Runs until the flag reads `value`; false if it does not within `seconds`.
    bool RunUntil(const AtomicText& flag, std::string_view value, double seconds = 10) {
        return RunUntil([&] { return flag == value; }, seconds);
    }
    /// Runs until `done` holds; false if it does not within `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 50; ++i) {
            if (done()) return true;
            // Events raised on the network's thread need some real time as well as game time.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            Frame();
        }
        return done();
    }

    ComponentRegistry registry;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(registry, SceneSettings{});
    std::unique_ptr<GameLoop> loop = std::make_unique<GameLoop>(*scene);
};

TEST_F(AdmobControllerTest, AnInterstitialIsPublishedShownClosedAndLoadedAgain) {
    Start();
    EXPECT_EQ(AdmobInfo::IsAdInterstitial, "Yes");
    AdmobInfo::IsAdInterstitial_Close = "stale";
    AdmobInfo::IsAdInterstitial = "Show";
    Frame();
    EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "");
    ASSERT_TRUE(RunUntil(AdmobInfo::IsAdInterstitial, "Opened", 1));
    ASSERT_TRUE(RunUntil(AdmobInfo::IsAdInterstitial, "Closed"));
    EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "Closed");
    // "Closed" until the next one has loaded (a second), then "Yes".
    Run(0.5);
    EXPECT_EQ(AdmobInfo::IsAdInterstitial, "Closed");
    ASSERT_TRUE(RunUntil(AdmobInfo::IsAdInterstitial, "Yes", 1));
}

TEST_F(AdmobControllerTest, ShowWithNothingLoadedFailsOrIsDropped) {
    MainAdsSimulation::Settings empty;
    empty.interstitial.fill = 0;
    empty.rewarded.fill = 0;
    LogCapture log;
    Start(empty);
    EXPECT_NE(log.Text(Log::Level::Info).find("Interstitial ad failed to load with error: "),
              std::string::npos);
    // A failed load is not retried, and the log says why the kind stopped.
    EXPECT_NE(log.Text(Log::Level::Warning).find("Interstitial: a failed load is not retried"),
              std::string::npos);
    AdmobInfo::IsAdInterstitial = "Show";
    Frame();
    EXPECT_EQ(AdmobInfo::IsAdInterstitial, "Failed");  // in the same frame
    EXPECT_NE(log.Text(Log::Level::Error).find("Interstitial ad is not ready yet."),
              std::string::npos);
    AdmobInfo::IsVideoLoaded = "Show";
    AdmobInfo::IsVideoShowed = "stale";
    Frame();
    EXPECT_EQ(AdmobInfo::IsVideoLoaded, "");  // dropped, silently
    EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
    Run(10);
    EXPECT_EQ(AdmobInfo::IsVideoLoaded, "");
    EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
}

TEST_F(AdmobControllerTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        ShowOutcome outcome;
        const char* reward;
    };
    const Case cases[] = {{"Watched", ShowOutcome::Watched, "Show_Ok"},
                          {"ClosedEarly", ShowOutcome::ClosedEarly, ""},
                          {"FailedToOpen", ShowOutcome::FailedToOpen, ""}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunUntil(AdmobInfo::IsVideoLoaded, "Yes"));
        MainAdsSimulation::ScriptShows(AdKind::Rewarded, {c.outcome});
        AdmobInfo::IsVideoLoaded = "Show";
        Frame();
        EXPECT_EQ(AdmobInfo::IsVideoLoaded, "");
        Run(8);  // the show ends, and a new video loads after it
        EXPECT_EQ(AdmobInfo::IsVideoShowed, c.reward);
        EXPECT_EQ(AdmobInfo::IsVideoLoaded, "Yes");
        AdmobInfo::IsVideoShowed = "";
    }
}

TEST_F(AdmobControllerTest, ARewardedInterstitialAnswersItsRequest) {
    Start();
    EXPECT_EQ(AdmobInfo::Rew_IsHandleAdLoaded, "Yes");
    AdmobInfo::Rew_IsAdInterstitial = "Show";
    Frame();
    EXPECT_EQ(AdmobInfo::Rew_IsAdInterstitial, "");
    ASSERT_TRUE(RunUntil(AdmobInfo::Rew_IsAdInterstitial_Close, "Close"));
    EXPECT_EQ(AdmobInfo::Rew_IsAdInterstitial_Showed, "Show_Ok");
}

TEST_F(AdmobControllerTest, BannerCommandsOneAFrameAndAnUnknownOneStays) {
    Start();
    EXPECT_EQ(MainAdsSimulation::VisibleBanner(), std::nullopt);  // waits for "Load"
    AdmobInfo::BannerCmd = "Show";                                // with no banner: made and loaded
    Frame();
    EXPECT_EQ(AdmobInfo::BannerCmd, "");
    ASSERT_TRUE(RunUntil(AdmobInfo::IsHandleAdLoaded, "Yes"));
    ASSERT_NE(MainAdsSimulation::VisibleBanner(), std::nullopt);
    AdmobInfo::BannerCmd = "Hide";
    Frame();
    EXPECT_EQ(MainAdsSimulation::VisibleBanner(), std::nullopt);
    AdmobInfo::BannerCmd = "Show";
    Frame();
    EXPECT_NE(MainAdsSimulation::VisibleBanner(), std::nullopt);
    AdmobInfo::BannerCmd = "Destory";
    Frame();
    EXPECT_EQ(MainAdsSimulation::VisibleBanner(), std::nullopt);
    AdmobInfo::BannerCmd = "Load";
    Frame();
    EXPECT_EQ(AdmobInfo::BannerCmd, "");
    ASSERT_TRUE(RunUntil(AdmobInfo::IsHandleAdLoaded, "Yes"));
    AdmobInfo::BannerCmd = "Unroll";
    Run(1);
    EXPECT_EQ(AdmobInfo::BannerCmd, "Unroll");
}

// Unit ids are chosen per request: the test unit of each kind in test mode, otherwise the setting
// without its blanks; the app-open id goes on unchanged.
TEST_F(AdmobControllerTest, RequestsUseTrimmedOrTestUnits) {
    struct Case {
        AdKind kind;
        std::string_view configured, test;
    };
    const Case kinds[] = {
        {AdKind::Interstitial, "ma-app-pub-1111222233334444/1000000001",
         MainAds::kTestInterstitialUnit},
        {AdKind::Banner, "ma-app-pub-1111222233334444/1000000002", MainAds::kTestBannerUnit},
        {AdKind::Rewarded, "ma-app-pub-1111222233334444/1000000003", MainAds::kTestRewardedUnit},
        {AdKind::RewardedInterstitial, "ma-app-pub-1111222233334444/1000000005",
         MainAds::kTestRewardedInterstitialUnit},
        {AdKind::AppOpen, " ma-app-pub-1111222233334444/1000000004 ",
         " ma-app-pub-1111222233334444/1000000004 "},
    };
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "configured");
        scene = std::make_unique<Scene>(registry, SceneSettings{});
        loop = std::make_unique<GameLoop>(*scene);
        AppOpenAdManager::Reset();
        // The app-open id goes to the network as it is written, blanks and all.
        Start({}, testMode, " ma-app-pub-1111222233334444/1000000004 ");
        AdmobInfo::BannerCmd = "Load";
        Run(2);
        for (const Case& c : kinds)
            EXPECT_EQ(MainAdsSimulation::LastLoadedUnit(c.kind), testMode ? c.test : c.configured);
    }
}

TEST_F(AdmobControllerTest, AnAppOpenAdIsAvailableForFourHours) {
    Start();
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    ASSERT_TRUE(manager.IsAdAvailable());
    DateTime::ShiftUtc(3 * 3600 + 59 * 60);
    EXPECT_TRUE(manager.IsAdAvailable());
    manager.ShowAdIfAvailable();
    EXPECT_EQ(manager.IsShowIngAd(), 1);
    Frame();
    EXPECT_EQ(manager.IsShowIngAd(), 2);
    Run(8);  // closed, and a new one loaded
    EXPECT_EQ(manager.IsShowIngAd(), 3);
    ASSERT_TRUE(manager.IsAdAvailable());
    DateTime::ShiftUtc(4 * 3600);
    EXPECT_FALSE(manager.IsAdAvailable());
    LogCapture log;
    manager.ShowAdIfAvailable();
    EXPECT_EQ(manager.IsShowIngAd(), 99);
    EXPECT_NE(log.Text(Log::Level::Error).find("App open ad is not ready yet."), std::string::npos);
    // Past its four hours it is neither shown nor replaced.
    Run(5);
    EXPECT_FALSE(manager.IsAdAvailable());
}

TEST_F(AdmobControllerTest, AReturnToTheForegroundHidesTheBannerUntilTheAppOpenAdIsOver) {
    Start();
    AdmobInfo::BannerCmd = "Load";
    ASSERT_TRUE(RunUntil(AdmobInfo::IsHandleAdLoaded, "Yes"));
    MainAdsSimulation::ChangeAppState(MainAds::AppState::Background);
    Frame();
    EXPECT_EQ(AdmobInfo::BannerCmd, "");  // the background only logs
    MainAdsSimulation::ChangeAppState(MainAds::AppState::Foreground);
    EXPECT_EQ(AdmobInfo::BannerCmd, "Hide");
    EXPECT_EQ(AppOpenAdManager::Instance().IsShowIngAd(), 1);
    Frame();
    EXPECT_EQ(MainAdsSimulation::VisibleBanner(), std::nullopt);
    EXPECT_EQ(AppOpenAdManager::Instance().IsShowIngAd(), 2);
    // Hidden while the ad is on screen, asked to show again once it has closed.
    for (int i = 0; i < 400 && AppOpenAdManager::Instance().IsShowIngAd() <= 2; ++i) {
        EXPECT_EQ(MainAdsSimulation::VisibleBanner(), std::nullopt);
        Frame();
    }
    EXPECT_EQ(AppOpenAdManager::Instance().IsShowIngAd(), 3);
    Frame();
    Frame();
    EXPECT_NE(MainAdsSimulation::VisibleBanner(), std::nullopt);

    // With no app-open ad at all: 99, and the banner shows again at the next check.
    MainAdsSimulation::Settings none;
    none.appOpen.fill = 0;
    MainAdsSimulation::Configure(none);
    AppOpenAdManager::Reset();
    MainAdsSimulation::ChangeAppState(MainAds::AppState::Background);
    MainAdsSimulation::ChangeAppState(MainAds::AppState::Foreground);
    EXPECT_EQ(AdmobInfo::BannerCmd, "Hide");
    EXPECT_EQ(AppOpenAdManager::Instance().IsShowIngAd(), 99);
    Frame();
    EXPECT_EQ(AdmobInfo::BannerCmd, "Show");
}

// Every kind with its events on the network's own thread: whatever the controllers write from
// them must be race-free (this test runs under ThreadSanitizer too).
TEST_F(AdmobControllerTest, EveryKindServesWithItsEventsOnTheNetworkThread) {
    MainAdsSimulation::Settings settings;
    settings.initializationThread = EventThread::Network;
    for (AdKind kind : MainAdsSimulation::kAdKinds) settings.Of(kind).thread = EventThread::Network;
    Start(settings);
    ASSERT_TRUE(RunUntil(AdmobInfo::IsAdInterstitial, "Yes"));
    // Asked for once the network has started, as the loading screen does: on its own thread the
    // start may come some real time after the game time that Start ran.
    AdmobInfo::BannerCmd = "Load";
    ASSERT_TRUE(RunUntil(AdmobInfo::IsVideoLoaded, "Yes"));
    ASSERT_TRUE(RunUntil(AdmobInfo::IsHandleAdLoaded, "Yes"));
    ASSERT_TRUE(RunUntil(AdmobInfo::Rew_IsHandleAdLoaded, "Yes"));
    AdmobInfo::IsAdInterstitial = "Show";
    ASSERT_TRUE(RunUntil(AdmobInfo::IsAdInterstitial_Close, "Closed"));
    AdmobInfo::IsVideoLoaded = "Show";
    ASSERT_TRUE(RunUntil(AdmobInfo::IsVideoShowed, "Show_Ok"));
    AdmobInfo::Rew_IsAdInterstitial = "Show";
    ASSERT_TRUE(RunUntil(AdmobInfo::Rew_IsAdInterstitial_Showed, "Show_Ok"));
    ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    MainAdsSimulation::ChangeAppState(MainAds::AppState::Background);
    MainAdsSimulation::ChangeAppState(MainAds::AppState::Foreground);
    RunUntil([] { return AppOpenAdManager::Instance().IsShowIngAd() > 2; }, 10);
    EXPECT_EQ(AppOpenAdManager::Instance().IsShowIngAd(), 3);
    ASSERT_TRUE(RunUntil(AdmobInfo::BannerCmd, ""));
    EXPECT_NE(MainAdsSimulation::VisibleBanner(), std::nullopt);
}

}  // namespace
