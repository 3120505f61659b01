#include "Assets/Plugins/KelvadADS_401.h"

#include "Assets/Plugins/GData.h"
#include "platform/core/Log.h"

namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

}  // namespace

void KelvadADS_401::Awake() {
    I_adUnitId = I_androidAdUnitId;
    R_adUnitId = R_androidAdUnitId;
    _gameid = gameId;
}

void KelvadADS_401::Start() {
    VideoAds::Initialize(_gameid, _testMode, this);
}

void KelvadADS_401::OnDestroy() {
    VideoAds::Forget(this);
}

void KelvadADS_401::ShowAd() {
    VideoAds::Show(I_adUnitId, this);
    KelvadAdsInfo::Ads_Flow = "Video_ShowAds";
}

void KelvadADS_401::ShowRewardedAd() {
    VideoAds::Show(R_adUnitId, this);
    KelvadAdsInfo::Ads_Flow = "ShowRewardAds";
}

void KelvadADS_401::LoadAd_I() {
    I_IsReady = false;
    VideoAds::Load(I_adUnitId, this);
}

void KelvadADS_401::LoadAd_R() {
    R_IsReady = false;
    VideoAds::Load(R_adUnitId, this);
}

void KelvadADS_401::OnInitializationComplete() {
    Log::Info("Kelvad Ads initialization complete.");
    LoadAd_I();
    LoadAd_R();
}

void KelvadADS_401::OnInitializationFailed(VideoAds::InitializationError error,
                                           std::string_view message) {
    Log::Info(Join({"Kelvad Ads Initialization Failed: ", VideoAds::Name(error), " - ", message}));
}

void KelvadADS_401::OnAdLoaded(std::string_view placementId) {
    Log::Info(Join({"loading Ad Unit:", placementId}));
    if (placementId == R_adUnitId) R_IsReady = true;
    if (placementId == I_adUnitId) I_IsReady = true;
}

void KelvadADS_401::OnAdFailedToLoad(std::string_view placementId, VideoAds::LoadError error,
                                     std::string_view message) {
    Log::Info(Join(
        {"Error loading Ad Unit: ", placementId, " - ", VideoAds::Name(error), " - ", message}));
}

void KelvadADS_401::OnShowFailure(std::string_view placementId, VideoAds::ShowError error,
                                  std::string_view message) {
    Log::Info(
        Join({"Error showing Ad Unit ", placementId, ": ", VideoAds::Name(error), " - ", message}));
    // A show that fails has used the ad up (or found none), so the unit must load a fresh one
    // before it can show again. Only a unit still marked ready reloads: one that is not has a load
    // under way already (a second request failing after the first), or a failed load, which is
    // not retried either.
    if (placementId == R_adUnitId && R_IsReady.exchange(false)) LoadAd_R();
    if (placementId == I_adUnitId && I_IsReady.exchange(false)) LoadAd_I();
}

void KelvadADS_401::OnShowStart(std::string_view placementId) {
    Log::Info(Join({placementId, " Ad ShowStart"}));
}

void KelvadADS_401::OnShowClick(std::string_view placementId) {
    Log::Info(Join({placementId, " Ad Click"}));
}

void KelvadADS_401::OnShowComplete(std::string_view placementId, VideoAds::CompletionState state) {
    using VideoAds::CompletionState;
    Log::Info(Join({placementId, " Ad Completed"}));
    // NOTE: a rewarded video skipped, or a show that ends in neither state, reloads nothing: the
    // unit stays marked ready with an ad the network has used up, until a show of it fails.
    if (placementId == R_adUnitId && state == CompletionState::Completed) {
        Log::Info("Kelvad Ads Rewarded Ad Completed");
        KelvadAdsInfo::Ads_Flow = "ShowAds_OK";
        LoadAd_R();
    }
    if (placementId == I_adUnitId && state == CompletionState::Completed) {
        Log::Info("Kelvad Ads Interstitial Ad Completed");
        KelvadAdsInfo::Ads_Flow = "Video_ShowAds_OK";
        LoadAd_I();
    }
    if (placementId == I_adUnitId && state == CompletionState::Skipped) {
        Log::Info("Kelvad Ads Interstitial Ad Skipped");
        KelvadAdsInfo::Ads_Flow = "Video_ShowAds_Skipped";
        LoadAd_I();
    }
}
