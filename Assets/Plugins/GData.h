#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/AtomicText.h"

/// The two keys of the stored settings; nothing else of the game is stored.
namespace StoredKeys {
/// Decimal text of the 64-bit credit (MyTools::SetLong / GetLong).
inline constexpr std::string_view Credit = "Glimmerdrop_Credit";
/// The 32-bit mission counter.
inline constexpr std::string_view AdsCnt = "Ads_cnt";
}  // namespace StoredKeys

/// App-wide state of the loading screen, the lobby and the message box.
struct GsData {
    /// The app-wide credit; copied into Quor_Data::MyCoins when a table opens, back when it closes.
    static inline int64_t MyCoins = 10000;
    static inline int32_t MyTickets = 1;
    /// Language of the texts the game composes: 0 Chinese, anything else English.
    static inline int32_t LanguageMode = 0;
    static inline bool ReShowCoins = false;
    static inline bool IsShowBonusGameUI = true;
    /// Which network serves the message box's rewarded video when both are ready: 0 video, else
    /// main.
    static inline int32_t Ads_mode = 0;
    static inline int32_t Ads_Cnt = 0;

    /// Back to the values of a fresh process (tests and simulations run many games in one).
    static void Reset();
};

/// Status flags of the main ad network: requests from the screens, progress and results from the
/// network's events, which may come from its own threads.
struct AdmobInfo {
    static inline AtomicText IsAdInterstitial;
    static inline AtomicText IsAdInterstitial_Close;
    static inline AtomicText IsHandleAdLoaded;
    static inline AtomicText IsVideoLoaded;
    static inline AtomicText IsVideoShowed;
    static inline AtomicText BannerCmd;
    static inline AtomicText Rew_IsHandleAdLoaded;
    static inline AtomicText Rew_IsAdInterstitial_Close;
    static inline AtomicText Rew_IsAdInterstitial;
    static inline AtomicText Rew_IsAdInterstitial_Showed;

    /// Back to the values of a fresh process.
    static void Reset();
};

/// Progress and result of the video network's shows, one slot for both of its units.
struct KelvadAdsInfo {
    static inline AtomicText Ads_Flow{"nothing"};

    /// Back to the values of a fresh process.
    static void Reset();
};

/// A card of the message layouts; no operation of the game reads or writes one.
struct CARDINFO {
    int32_t cSw = 0;
    int32_t cSlt = 0;
    int32_t cPx = 0;
    int32_t cPy = 0;
    int32_t Num = 0;
    int32_t cSee = 0;
    int32_t cType = 0;
    int32_t cValue = 0;
    float ccValue = 0;
};
