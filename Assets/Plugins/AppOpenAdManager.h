#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace MainAds {
class AppOpenAd;
}

/// Loads and holds one app-open ad of the main network, shows it when asked, and tells how far
/// the show has come in NowShowStep. One instance for the process, used on the main thread.
class AppOpenAdManager {
public:
    /// The unit id of the last load; reloads use it.
    std::string AD_UNIT_ID;
    /// The ad that loaded last.
    std::shared_ptr<MainAds::AppOpenAd> appOpenAd;
    /// When appOpenAd finished loading: seconds since 1970, UTC.
    double loadTime = 0;
    /// 0 nothing asked yet, 1 show started, 2 opened, 3 closed, 4 failed to open, 99 asked but
    /// none available, 999 the last load failed: above 2, no app-open ad is on screen.
    int32_t NowShowStep = 0;

    /// The single instance, made on first use.
    static AppOpenAdManager& Instance();
    /// The current NowShowStep.
    int32_t IsShowIngAd() const { return NowShowStep; }
    /// An ad is held and it loaded less than four hours ago.
    bool IsAdAvailable() const;
    /// Drops the held ad and starts loading a new one for the unit.
    void LoadAd(std::string_view adUnitId);
    /// Shows the held ad if it is available; otherwise records 99.
    void ShowAdIfAvailable();

    /// Back to a fresh process's manager (tests and simulations run many games in one).
    static void Reset();

private:
    void OnLoaded(std::shared_ptr<MainAds::AppOpenAd> ad);
};
