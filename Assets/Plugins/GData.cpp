/*
 * Restores static members that outlive a single game. The literals for GsData and KelvadAdsInfo
 * repeat the initializers in the header, so a changed default has to be changed in both places.
 */
#include "Assets/Plugins/GData.h"

void GsData::Reset() {
    MyCoins = 10000;
    MyTickets = 1;
    LanguageMode = 0;
    ReShowCoins = false;
    IsShowBonusGameUI = true;
    Ads_mode = 0;
    Ads_Cnt = 0;
}

void AdmobInfo::Reset() {
    for (AtomicText* flag :
         {&IsAdInterstitial, &IsAdInterstitial_Close, &IsHandleAdLoaded, &IsVideoLoaded,
          &IsVideoShowed, &BannerCmd, &Rew_IsHandleAdLoaded, &Rew_IsAdInterstitial_Close,
          &Rew_IsAdInterstitial, &Rew_IsAdInterstitial_Showed})
        *flag = "";
}

void KelvadAdsInfo::Reset() {
    Ads_Flow = "nothing";
}
