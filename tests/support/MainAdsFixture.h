#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/ads/MainAds.h"
#include "platform/ads/MainAdsDriver.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"

namespace MainAdsTesting {

using MainAds::AdError;
using MainAds::FullScreenAd;
using MainAdsSimulation::AdKind;

using Loaded = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

template <class Ad>
void LoadAs(std::string_view unit, Loaded done) {
    Ad::Load(unit, MainAds::AdRequest{},
             [done](std::shared_ptr<Ad> ad, std::optional<AdError> error) { done(ad, error); });
}

template <class Ad>
void ShowAs(FullScreenAd& ad, MainAds::RewardHandler onReward) {
    if constexpr (requires(Ad & a) { a.Show(onReward); }) {
        static_cast<Ad&>(ad).Show(std::move(onReward));
    } else {
        static_cast<Ad&>(ad).Show();
    }
}

/// One full-screen kind, so that a table of cases can run over all four.
struct Kind {
    const char* name;
    AdKind kind;
    std::string_view unit;
    bool rewarded;
    void (*load)(std::string_view unit, Loaded done);
    void (*show)(FullScreenAd& ad, MainAds::RewardHandler onReward);
    friend void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }
};

inline const Kind kKinds[] = {
    {"Interstitial", AdKind::Interstitial, MainAds::kTestInterstitialUnit, false,
     LoadAs<MainAds::InterstitialAd>, ShowAs<MainAds::InterstitialAd>},
    {"Rewarded", AdKind::Rewarded, MainAds::kTestRewardedUnit, true,
     LoadAs<MainAds::RewardedAd>, ShowAs<MainAds::RewardedAd>},
    {"RewardedInterstitial", AdKind::RewardedInterstitial,
     MainAds::kTestRewardedInterstitialUnit, true,
     LoadAs<MainAds::RewardedInterstitialAd>, ShowAs<MainAds::RewardedInterstitialAd>},
    {"AppOpen", AdKind::AppOpen, MainAds::kTestAppOpenUnit, false,
     LoadAs<MainAds::AppOpenAd>, ShowAs<MainAds::AppOpenAd>},
};

/// A headless scene with the main network's driver over a freshly configured network, and a
/// record of the events that the test's handlers see, one line each, whatever thread they come
/// on.
class MainAdsFixture : public ::testing::Test {
protected:
    ~MainAdsFixture() override { MainAdsSimulation::Configure({}); }

    /// Configures the network and runs until it has initialised.
    void Start(const MainAdsSimulation::Settings& settings = {}) {
        MainAdsSimulation::Configure(settings);
        scene.CreateObject("Ads").AddComponent<MainAdsDriver>();
        MainAds::Initialize([this](const MainAds::InitializationStatus&) { ++initialisations; });
        Run(settings.initializationSeconds + 0.1);
        // On the network's thread the completion may come a moment of real time later.
        for (int i = 0; i < 2000 && initialisations == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(initialisations, 1);
    }

    /// Runs the loop for that many seconds of game time.
    void Run(double seconds) {
        loop.RunSteps(static_cast<uint64_t>(seconds / scene.FixedStep() + 0.5));
    }

    void Record(const std::string& line) {
        std::lock_guard lock(m_mutex);
        m_events += line + "\n";
    }
    /// The events recorded since the last call.
    std::string Events() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_events, "");
    }

    /// Loads an ad of the kind and runs until its load has landed; null when it found none
    /// (the error is recorded).
    std::shared_ptr<FullScreenAd> Load(const Kind& kind, std::string_view unit, double wait) {
        // Shared with the callback, which a load slower than `wait` runs after this returns.
        auto loaded = std::make_shared<std::shared_ptr<FullScreenAd>>();
        kind.load(unit,
                  [this, loaded](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                      if (error) Record("failed to load: " + error->GetMessage());
                      *loaded = std::move(ad);
                  });
        Run(wait);
        return *loaded;
    }
    std::shared_ptr<FullScreenAd> Load(const Kind& kind) { return Load(kind, kind.unit, 1.1); }

    /// Records every event of the ad.
    void Watch(FullScreenAd& ad) {
        ad.OnPaid([this](const MainAds::AdValue& value) {
            Record("paid " + std::to_string(value.Value) + " " + value.CurrencyCode);
        });
        ad.OnImpressionRecorded([this] { Record("impression"); });
        ad.OnClicked([this] { Record("clicked"); });
        ad.OnOpened([this] { Record("opened"); });
        ad.OnClosed([this] { Record("closed"); });
        ad.OnFailedToOpen(
            [this](const AdError& error) { Record("failed to open: " + error.ToString()); });
    }
    /// Shows the ad, recording the reward of a rewarded kind.
    void Show(const Kind& kind, FullScreenAd& ad) {
        kind.show(ad, [this](const MainAds::Reward& reward) {
            Record("reward " + reward.Type + " " + std::to_string(static_cast<int>(reward.Amount)));
        });
    }

    /// A loaded ad of the kind, put on screen with every event recorded; null when none loaded.
    std::shared_ptr<FullScreenAd> LoadAndShow(const Kind& kind) {
        std::shared_ptr<FullScreenAd> ad = Load(kind);
        if (!ad) return nullptr;
        Watch(*ad);
        Show(kind, *ad);
        return ad;
    }

    /// A banner of the full width at the bottom, every event of which is recorded.
    std::shared_ptr<MainAds::BannerView> CreateBanner(
        std::string_view unit = MainAds::kTestBannerUnit) {
        auto banner = MainAds::BannerView::Create(unit, MainAds::AnchoredAdaptiveBannerFullWidth(),
                                                  MainAds::AdPosition::Bottom);
        banner->OnLoaded([this] { Record("loaded"); });
        banner->OnFailedToLoad(
            [this](const AdError& error) { Record("failed to load: " + error.GetMessage()); });
        banner->OnOpened([this] { Record("opened"); });
        banner->OnClosed([this] { Record("closed"); });
        return banner;
    }

    ComponentRegistry registry;
    Scene scene{registry, SceneSettings{}};
    GameLoop loop{scene};

    std::atomic<int> initialisations = 0;

private:
    std::mutex m_mutex;
    std::string m_events;
};

}  // namespace MainAdsTesting
