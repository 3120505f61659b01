#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"

class ComponentRegistry;

namespace MainAds {
class AdError;
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
struct AdRequest;
struct AdValue;
struct InitializationStatus;
struct Reward;
}  // namespace MainAds

/// The game's link to the main ad network: initialises it, keeps an interstitial, a rewarded
/// video and a rewarded interstitial loaded where it can, drives the banner and starts the first
/// app-open load. Screens never call it: they write requests into AdmobInfo's flags, which it
/// polls every frame, and read the results it writes back there. The network's events may come
/// on a thread of its own; they are carried out on the main thread.
class AdmobController : public Component {
public:
    std::shared_ptr<MainAds::BannerView> bannerView;
    std::shared_ptr<MainAds::InterstitialAd> interstitialAd;
    std::shared_ptr<MainAds::RewardedAd> rewardedAd;
    std::shared_ptr<MainAds::RewardedInterstitialAd> rewardedInterstitialAd;

    // Settings of the installation (the start-up scene's template); the code never writes them.
    /// Requests use the network's test unit of their kind (not the app-open one).
    bool IsTestMode = false;
    std::string androidInterstitial;
    std::string androidBanner;
    std::string androidRewardedVideo;
    /// Passed on to the app-open manager unchanged.
    std::string android_OpenAds;
    std::string Rew_androidInterstitial;
    std::string iosInterstitial;
    std::string iosBanner;
    std::string iosRewardedVideo;
    std::string ios_OpenAds;
    std::string Rew_iosInterstitial;
    std::string androidAppId;
    std::string iosAppId;

    /// The controller, set on creation.
    static inline AdmobController* instance = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    void RequestInterstitial();
    bool ShowInterstitial();
    void CheckInterstitialLoaded();
    void RequestRewardedAd();
    void ShowRewardBasedVideo();
    void CheckRewardBasedVideo();
    void Request_Rewarded_Interstitial();
    void ShowRewardedInterstitialAd();
    static MainAds::AdRequest CreateAdRequest();

    void HandleInitCompleteAction(const MainAds::InitializationStatus& status);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const MainAds::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdFailedToPresent(const MainAds::AdError& error);
    void HandleAdDidOpened();
    void HandleAdDidClosed();
    void HandlePaidEvent(const MainAds::AdValue& value);
    void userEarnedRewardCallback(const MainAds::Reward& reward);

    static void Register(ComponentRegistry& registry);

private:
    /// Gone with the controller: events that come after it are dropped.
    std::shared_ptr<AdmobController*> m_alive;
};
