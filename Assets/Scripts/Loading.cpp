/*
 * Settles the credit and the display in Start, then steps through the states in Pa from Update:
 * wait for an ad, watch the one that was shown, make the lobby and destroy this screen. BlinkTick
 * runs first in each Update and advances Tcnt, the count that the waits are measured in.
 * PrepareGame has to run before the lobby exists, because the lobby shows GsData::MyCoins and
 * picks its message language by GsData::LanguageMode.
 */
#include "Assets/Scripts/Loading.h"

#include "Assets/Plugins/Ads.h"
#include "Assets/Plugins/AppOpenAdManager.h"
#include "Assets/Plugins/Credit.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/KelvadADS_401.h"
#include "Assets/Scripts/FrontLedger.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kBlinkSeconds = 0.31f;
/// Ticks the screen gives an app-open ad before it tries the video interstitial (about 5 s).
constexpr int32_t kAppOpenTicks = 16;
/// Ticks after which a full-screen ad no longer holds the screen (about 31 s).
constexpr int32_t kAdTicks = 100;
constexpr int64_t kFreshCredit = 10000;
// The limit itself is still enough: a stored 100 is kept, a stored 99 becomes 10000.
constexpr int64_t kLowCredit = 100;

}  // namespace

void Loading::PrepareGame() {
    const SystemLanguage language = Device::Language();
    GsData::LanguageMode =
        language == SystemLanguage::Chinese || language == SystemLanguage::ChineseTraditional ? 0
                                                                                              : 1;
    // The launch credit is what was found, and the difference is booked as a refill so that the
    // run can be balanced: a stored 40 gives launch 40, credit 10000 and refills 9960. With
    // nothing stored, launch is 0 and the whole starting credit is a refill.
    const std::optional<int64_t> stored = Credit::Stored();
    FrontLedger::LaunchCredit = stored.value_or(0);
    if (stored && *stored >= kLowCredit) {
        GsData::MyCoins = *stored;
    } else {
        // A first run starts with the credit a fresh process holds; a spent one starts over.
        if (stored) GsData::MyCoins = kFreshCredit;
        Credit::Store(GsData::MyCoins);
        FrontLedger::Refills += GsData::MyCoins - FrontLedger::LaunchCredit;
        ++FrontLedger::RefillsPaid;
    }
    Device::SetResolution(640, 960, true);
    Device::SetSleepTimeout(Device::kNeverSleep);
}

void Loading::Start() {
    PrepareGame();
    Tcnt = 0;
    NowTimers = GetScene().Time();
}

void Loading::Update() {
    BlinkTick();
    if (Pa == "ad_01") {
        AppOpenAdManager& appOpen = AppOpenAdManager::Instance();
        if (appOpen.IsAdAvailable()) {
            appOpen.ShowAdIfAvailable();
            Pa = "ad_02";
        } else if (Tcnt < kAppOpenTicks) {
            // Pa stays "ad_01", so the app-open ad is asked about again in the next frame.
            return;
        } else if (Ads::MyKelvadADS && Ads::MyKelvadADS->IsReady()) {
            Ads::MyKelvadADS->ShowAd();
            Pa = "ad_03";
        } else {
            HandOver();
        }
    } else if (Pa == "ad_02") {
        // Tcnt is not reset when an ad is shown, so the limit counts from Start: an ad shown at
        // tick 16 is given up at tick 101, 85 ticks later.
        if (AppOpenAdManager::Instance().IsShowIngAd() > 2 || Tcnt > kAdTicks) HandOver();
    } else if (Pa == "ad_03") {
        if (KelvadAdsInfo::Ads_Flow == "Video_ShowAds_OK" ||
            KelvadAdsInfo::Ads_Flow == "Video_ShowAds_Skipped" || Tcnt > kAdTicks) {
            Pa = "ad_04";
            // These flags are shared, so this ad's result is cleared before the lobby takes over.
            KelvadAdsInfo::Ads_Flow = "";
            AdmobInfo::IsAdInterstitial_Close = "";
            HandOver();
        }
    }
}

void Loading::BlinkTick() {
    const float now = GetScene().Time();
    if (!(now > NowTimers + kBlinkSeconds)) return;
    Isshow = !Isshow;
    if (Txt_Load) Txt_Load->GetGameObject().SetActive(Isshow);
    ++Tcnt;
    // The next interval starts at this frame, not at the time the tick was due, so a slow frame
    // gives one tick and not several.
    NowTimers = now;
}

void Loading::HandOver() {
    AdmobInfo::BannerCmd = "Load";
    if (!GetScene().Instantiate("Prefabs/GameMenu")) {
        // The error names the file; a launch without its lobby has nothing to show.
        Log::Error("Loading: the lobby cannot be made; the game closes");
        Device::Quit();
    }
    GetScene().Destroy(GetGameObject());
}

void Loading::Register(ComponentRegistry& registry) {
    registry.Register<Loading>("Loading")
        .Field("Txt_Load", &Loading::Txt_Load)
        .Field("Tcnt", &Loading::Tcnt)
        .Field("NowTimers", &Loading::NowTimers)
        .Field("Isshow", &Loading::Isshow)
        .Field("Pa", &Loading::Pa);
}
