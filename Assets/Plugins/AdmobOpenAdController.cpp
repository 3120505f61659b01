/*
 * Reacts to the app's return to the foreground: it hides the banner, asks AppOpenAdManager for a
 * show, and has the banner back once the manager's step says the show is over. Both banner changes
 * go through AdmobInfo::BannerCmd.
 */
#include "Assets/Plugins/AdmobOpenAdController.h"

#include <string>

#include "Assets/Plugins/AppOpenAdManager.h"
#include "Assets/Plugins/GData.h"
#include "platform/ads/MainAds.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

void AdmobOpenAdController::Awake() {
    // The notifier calls on the main thread, and never after the unsubscription below.
    m_subscription = MainAds::AppStateEventNotifier::Subscribe([this](MainAds::AppState state) {
        OnAppStateChanged(state == MainAds::AppState::Foreground);
    });
}

void AdmobOpenAdController::OnDestroy() {
    MainAds::AppStateEventNotifier::Unsubscribe(m_subscription);
}

void AdmobOpenAdController::OnAppStateChanged(bool foreground) {
    Log::Info("OnAppStateChanged :" + std::to_string(AppOpenAdManager::Instance().IsShowIngAd()));
    Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    if (!foreground) return;
    AdmobInfo::BannerCmd = "Hide";
    IsNeedCkBanner = true;
    // Sets the step to 1 or 99 at once, so Update never judges by the step left from an earlier
    // show.
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AdmobOpenAdController::Update() {
    // Steps 1 and 2 mean a show in progress. With 99, none available, the banner returns at the
    // next Update.
    if (!IsNeedCkBanner || AppOpenAdManager::Instance().IsShowIngAd() <= 2) return;
    AdmobInfo::BannerCmd = "Show";
    IsNeedCkBanner = false;
    Log::Info("AdmobInfo.BannerCmd=Show");
}

void AdmobOpenAdController::Register(ComponentRegistry& registry) {
    registry.Register<AdmobOpenAdController>("AdmobOpenAdController");
}
