#pragma once

#include <atomic>
#include <string>

#include "platform/ads/VideoAds.h"
#include "platform/scene/Component.h"

/// The game's link to the video ad network: keeps one interstitial and one rewarded unit
/// loaded, shows them when a screen asks, and reports the end of each show in
/// KelvadAdsInfo::Ads_Flow. The network's events may arrive on its own threads.
class KelvadADS_401 : public Component,
                      public VideoAds::InitializationListener,
                      public VideoAds::LoadListener,
                      public VideoAds::ShowListener {
public:
    // The installation's ids at the network.
    std::string gameId = "5210437";
    std::string gameId_Ios = "5210436";
    std::string I_androidAdUnitId = "Interstitial_Android";
    std::string I_iOsAdUnitId = "Interstitial_iOS";
    std::string R_androidAdUnitId = "Rewarded_Android";
    std::string R_iOSAdUnitId = "Rewarded_iOS";
    /// The placements and game id in use (the Android ones).
    std::string I_adUnitId;
    std::string R_adUnitId;
    bool _testMode = false;
    std::string _gameid;
    /// The unit has loaded, and neither a new load nor a failed show has come since.
    std::atomic<bool> I_IsReady = false;
    std::atomic<bool> R_IsReady = false;

    /// The interstitial unit can be shown.
    bool IsReady() const { return I_IsReady; }
    /// The rewarded unit can be shown.
    bool IsReadyShow() const { return R_IsReady; }
    void ShowAd();
    void ShowRewardedAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(VideoAds::InitializationError error,
                                std::string_view message) override;
    void OnAdLoaded(std::string_view placementId) override;
    void OnAdFailedToLoad(std::string_view placementId, VideoAds::LoadError error,
                          std::string_view message) override;
    void OnShowFailure(std::string_view placementId, VideoAds::ShowError error,
                       std::string_view message) override;
    void OnShowStart(std::string_view placementId) override;
    void OnShowClick(std::string_view placementId) override;
    void OnShowComplete(std::string_view placementId, VideoAds::CompletionState state) override;

private:
    void LoadAd_I();
    void LoadAd_R();
};
