/*
 * Runs the cycle of one app-open ad: LoadAd fetches it, OnLoaded stores it and attaches its
 * events, ShowAdIfAvailable shows it, and a close or a failure to open loads the next. Every stage
 * leaves its mark in NowShowStep, which AdmobOpenAdController polls to know when the banner may
 * return. Event work is moved to the main thread and looks the manager up through Instance when it
 * runs.
 */
#include "Assets/Plugins/AppOpenAdManager.h"

#include "Assets/Plugins/MainThread.h"
#include "platform/ads/MainAds.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

namespace {

constexpr double kHoursAvailable = 4.0;

// A function-local static is made on first use, and holding a pointer lets Reset empty it so that
// Instance can build a new manager.
std::unique_ptr<AppOpenAdManager>& Held() {
    static std::unique_ptr<AppOpenAdManager> instance;
    return instance;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!Held()) Held() = std::make_unique<AppOpenAdManager>();
    return *Held();
}

void AppOpenAdManager::Reset() {
    if (Held() && Held()->appOpenAd) Held()->appOpenAd->Destroy();
    Held().reset();
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!appOpenAd) return false;
    // Both times are in seconds: 14,399 s gives just under 4 and still counts, while 14,400 s
    // gives exactly 4.0 and does not.
    return (DateTime::UtcNow() - loadTime) / 3600.0 < kHoursAvailable;
}

void AppOpenAdManager::LoadAd(std::string_view adUnitId) {
    Log::Info("Loading the app open ad.00");
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Log::Info("Loading the app open ad.01");
    // Kept because the close and failure handlers pass it back in for the next load.
    AD_UNIT_ID = adUnitId;
    MainAds::AppOpenAd::Load(
        adUnitId, MainAds::AdRequest{},
        [](std::shared_ptr<MainAds::AppOpenAd> ad, std::optional<MainAds::AdError> error) {
            // The lambda is mutable so that the ad can be moved on into OnLoaded.
            OnMainThread([ad = std::move(ad), error = std::move(error)]() mutable {
                AppOpenAdManager& manager = Instance();
                if (!ad || error) {
                    manager.NowShowStep = 999;
                    // A failed load is not retried: nothing asks for another until a restart.
                    Log::Error("app open ad failed to load an ad with error : " +
                               (error ? error->ToString() : std::string()));
                    return;
                }
                manager.OnLoaded(std::move(ad));
            });
        });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<MainAds::AppOpenAd> ad) {
    Log::Info("App open ad loaded with response : " + ad->GetResponseInfo());
    appOpenAd = ad;
    loadTime = DateTime::UtcNow();
    // The manager lives for the process; a destroyed ad raises no more events.
    ad->OnPaid([](const MainAds::AdValue& value) {
        OnMainThread([value] {
            Log::Info("App open ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode +
                      ".");
        });
    });
    ad->OnImpressionRecorded(LogOnMainThread("App open ad recorded an impression."));
    ad->OnClicked(LogOnMainThread("App open ad was clicked."));
    ad->OnOpened([] {
        OnMainThread([] {
            Log::Info("App open ad full screen content opened.");
            Instance().NowShowStep = 2;
        });
    });
    ad->OnClosed([] {
        OnMainThread([] {
            AppOpenAdManager& manager = Instance();
            // Set before the reload. Should that load fail, the step becomes 999, which is also
            // above 2, so the show still counts as over.
            manager.NowShowStep = 3;
            Log::Info("App open ad full screen content closed.");
            manager.LoadAd(manager.AD_UNIT_ID);
        });
    });
    ad->OnFailedToOpen([](const MainAds::AdError& error) {
        OnMainThread([error] {
            AppOpenAdManager& manager = Instance();
            manager.NowShowStep = 4;
            Log::Error("App open ad failed to open full screen content with error : " +
                       error.ToString());
            manager.LoadAd(manager.AD_UNIT_ID);
        });
    });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (appOpenAd && appOpenAd->CanShowAd() && IsAdAvailable()) {
        // Set before Show, so that it cannot overwrite a step written by the ad's own events.
        NowShowStep = 1;
        Log::Info("Showing app open ad.");
        appOpenAd->Show();
        return;
    }
    // NOTE: an ad past its four hours is neither shown nor replaced; only a close or a failure
    // to open starts a new load.
    Log::Error("App open ad is not ready yet.");
    NowShowStep = 99;
}
