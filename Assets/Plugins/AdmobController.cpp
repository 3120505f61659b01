/*
 * Keeps the main network's ads loaded and turns text flags in AdmobInfo into calls on them.
 * Start-up runs Awake, Start, then the initialisation callback, which asks for the first ads
 * except the banner; that one waits for a command. From then on Update reads the request flags
 * each frame, and the ads' events write results back into the same flags. The network's callbacks
 * hold a weak handle made in Awake and pass through Dispatch, so the ones that touch the
 * controller run on the main thread and lapse once OnDestroy has dropped the handle.
 */
#include "Assets/Plugins/AdmobController.h"

#include <sstream>

#include "Assets/Plugins/AppOpenAdManager.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/MainThread.h"
#include "platform/ads/MainAds.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

using namespace MainAds;

namespace {

using Alive = std::weak_ptr<AdmobController*>;

/// Carries `work` out on the main thread, unless the controller has gone by then.
void Dispatch(const Alive& alive, std::function<void(AdmobController&)> work) {
    // The handle is locked when the work runs, not when it is queued, so work queued before
    // OnDestroy and reached after it is dropped too. The first star in **self gives the stored
    // pointer, the second the controller.
    OnMainThread([alive, work = std::move(work)] {
        if (auto self = alive.lock()) work(**self);
    });
}

/// An event handler that calls one of the controller's handlers on the main thread.
template <class... Args>
auto Later(const Alive& alive, void (AdmobController::*handler)(Args...)) {
    // Args follows from the handler's signature. Both lambdas capture by copy, so a handler taking
    // const AdError& receives a copy that outlives the network's callback, not a reference into
    // it.
    return [alive, handler](Args... args) {
        Dispatch(alive, [handler, args...](AdmobController& c) { (c.*handler)(args...); });
    };
}

// Text of nothing but blanks gives an empty string. For "  ab " the first kept index is 2 and the
// last 3, so 3 - 2 + 1 = 2 characters are copied.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// The unit a request uses, chosen afresh each time: the network's test unit in test mode,
/// otherwise the setting without its surrounding blanks.
std::string UnitId(bool testMode, std::string_view testUnit, const std::string& setting) {
    return testMode ? std::string(testUnit) : Trimmed(setting);
}

// Stream formatting leaves out trailing zeros: 10.0 reads "10", where std::to_string would give
// "10.000000". It keeps six significant digits, which is enough for a log line.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

/// A failed load is never retried, so the kind serves no more until the next launch; the log
/// says so where a reader looks for why it stopped.
void LogNoRetry(std::string_view kind) {
    Log::Warning(std::string(kind) + ": a failed load is not retried; none until the next launch");
}

/// True, after the log lines, when a load of `what` ("Interstitial ad") brought no ad.
bool LoadFailed(const std::string& what, std::string_view kind, bool loaded,
                const std::optional<AdError>& error) {
    // An error counts as a failure even if an ad came with it, and a missing ad counts even
    // without an error. Callers return at once on true, so past this check they may use the ad
    // pointer without testing it again.
    if (error) {
        Log::Info(what + " failed to load with error: " + error->GetMessage());
    } else if (!loaded) {
        Log::Info(what + " failed to load.");
    } else {
        return false;
    }
    LogNoRetry(kind);
    return true;
}

}  // namespace

void AdmobController::Awake() {
    instance = this;
    // The shared pointer owns a small heap cell holding this address, not the controller itself,
    // so it never prolongs the controller's life. It must exist before Start copies it: a weak
    // handle taken from an empty pointer never locks, and every event would be dropped.
    m_alive = std::make_shared<AdmobController*>(this);
    // NOTE: the ad machinery lives in the start-up scene, which lasts as long as the process:
    // there is no scene change for it to survive.
}

void AdmobController::Start() {
    SetiOSAppPauseOnBackground(true);
    // A local weak copy is captured instead of `this`, because initialisation can finish after the
    // controller has gone.
    const Alive alive = m_alive;
    Initialize([alive](const InitializationStatus& status) {
        Dispatch(alive, [status](AdmobController& c) { c.HandleInitCompleteAction(status); });
    });
}

void AdmobController::OnDestroy() {
    // Dropped before the ads are destroyed, so that an event raised by the Destroy calls below
    // finds no controller and does not start a new load.
    m_alive.reset();
    // Cleared only if it still points here; a controller created later has already put its own
    // address there and keeps it.
    if (instance == this) instance = nullptr;
    if (bannerView) bannerView->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    if (rewardedAd) rewardedAd->Destroy();
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
}

// Asks for the first app-open ad, interstitial, rewarded video and rewarded interstitial. No load
// is started before initialisation reports back, and the status itself is not looked at. The
// handle is locked again inside because this work may be queued once more.
void AdmobController::HandleInitCompleteAction(const InitializationStatus&) {
    const Alive alive = m_alive;
    RunOnMainThread([alive] {
        auto self = alive.lock();
        if (!self) return;
        AdmobController& c = **self;
        AppOpenAdManager::Instance().LoadAd(c.android_OpenAds);
        c.RequestInterstitial();
        c.RequestRewardedAd();
        c.Request_Rewarded_Interstitial();
    });
}

// Each request flag is emptied in the frame that serves it, so one "Show" leads to one attempt.
// For the interstitial and the rewarded video, a frame without a request instead checks whether a
// loaded ad should be announced as "Yes".
void AdmobController::Update() {
    if (AdmobInfo::Rew_IsAdInterstitial == "Show") {
        ShowRewardedInterstitialAd();
        // Both result flags start empty for the new show: _Close later receives "Close" when the
        // show ends, and _Showed receives "Show_Ok" when the reward is earned.
        AdmobInfo::Rew_IsAdInterstitial_Close = "";
        AdmobInfo::Rew_IsAdInterstitial = "";
        AdmobInfo::Rew_IsAdInterstitial_Showed = "";
    }
    if (AdmobInfo::IsAdInterstitial == "Show") {
        // Emptied before the show, so that whatever the ad's events write afterwards is kept.
        // "Failed" is written only when no show could be started, and it stays until a loaded ad
        // turns the flag to "Yes".
        AdmobInfo::IsAdInterstitial = "";
        AdmobInfo::IsAdInterstitial_Close = "";
        if (!ShowInterstitial()) AdmobInfo::IsAdInterstitial = "Failed";
    } else {
        CheckInterstitialLoaded();
    }
    if (AdmobInfo::IsVideoLoaded == "Show") {
        // The request and the previous reward mark go first; a "Show_Ok" seen later therefore
        // belongs to a show made after this point.
        AdmobInfo::IsVideoLoaded = "";
        AdmobInfo::IsVideoShowed = "";
        ShowRewardBasedVideo();
    } else {
        CheckRewardBasedVideo();
    }
    // One banner command a frame; a value that is none of them stays where it is.
    if (AdmobInfo::BannerCmd == "Load") {
        RequestBanner();
        AdmobInfo::BannerCmd = "";
    }
    if (AdmobInfo::BannerCmd == "Show") {
        ShowBanner();
        AdmobInfo::BannerCmd = "";
    }
    if (AdmobInfo::BannerCmd == "Hide") {
        HideBanner();
        AdmobInfo::BannerCmd = "";
    }
    // The text must match letter for letter, in this spelling; a command written in any other way
    // matches none of the tests and stays in the flag.
    if (AdmobInfo::BannerCmd == "Destory") {
        DestoryBanner();
        AdmobInfo::BannerCmd = "";
    }
}

// The banner, interstitial and both rewarded kinds take their request from here, so a change to it
// reaches all four. The app-open manager builds its own.
AdRequest AdmobController::CreateAdRequest() {
    return AdRequest{};
}

// --- Banner ----------------------------------------------------------------------------------

void AdmobController::RequestBanner() {
    const std::string unit = UnitId(IsTestMode, kTestBannerUnit, androidBanner);
    // The old view is taken down first, so that replacing the pointer does not leave a second
    // banner behind.
    if (bannerView) bannerView->Destroy();
    bannerView = BannerView::Create(unit, AnchoredAdaptiveBannerFullWidth(), AdPosition::Bottom);
    const Alive alive = m_alive;
    // The handlers are attached before LoadAd, so no event of this load can come before there is
    // someone to hear it.
    bannerView->OnLoaded(Later(alive, &AdmobController::HandleAdLoaded));
    bannerView->OnFailedToLoad(Later(alive, &AdmobController::HandleAdFailedToLoad));
    bannerView->OnOpened(Later(alive, &AdmobController::HandleAdOpened));
    bannerView->OnClosed(Later(alive, &AdmobController::HandleAdClosed));
    bannerView->LoadAd(CreateAdRequest());
    Log::Info("Loading banner ad.");
}

// Without a view this only starts a load, through RequestBanner, and returns. With one, it brings
// back the view that HideBanner put away.
void AdmobController::ShowBanner() {
    if (!bannerView) {
        RequestBanner();
        return;
    }
    bannerView->Show();
    Log::Info("bannerView.Show()");
}

// Hides the view but keeps it, so that the next ShowBanner needs no new load; DestoryBanner is the
// one that gives the view up.
void AdmobController::HideBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    Log::Info("HideBanner()");
}

void AdmobController::DestoryBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    // The pointer is emptied as well as the view destroyed, because ShowBanner takes a null
    // pointer as the sign that a new banner must be requested.
    bannerView.reset();
}

// Only the flag tells screens how the banner load ended: "Yes" here, "Failed" in
// HandleAdFailedToLoad. Neither handler touches the view.
void AdmobController::HandleAdLoaded() {
    AdmobInfo::IsHandleAdLoaded = "Yes";
    Log::Info("HandleAdLoaded event received.");
}

void AdmobController::HandleAdFailedToLoad(const AdError&) {
    AdmobInfo::IsHandleAdLoaded = "Failed";
    Log::Info("HandleFailedToReceiveAd event received ");
    LogNoRetry("Banner");
}

void AdmobController::HandleAdOpened() {
    Log::Info("HandleAdOpened event received");
}

void AdmobController::HandleAdClosed() {
    Log::Info("HandleAdClosed event received");
}

// --- Interstitial ----------------------------------------------------------------------------

void AdmobController::RequestInterstitial() {
    const std::string unit = UnitId(IsTestMode, kTestInterstitialUnit, androidInterstitial);
    // The destroyed handle stays until a new ad replaces it: it cannot be shown any more.
    if (interstitialAd) interstitialAd->Destroy();
    // From here on the request is asynchronous: the method returns before the ad is there, and
    // until then ShowInterstitial answers false.
    const Alive alive = m_alive;
    InterstitialAd::Load(
        unit, CreateAdRequest(),
        [alive](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            // Capturing the shared pointer keeps the new ad alive between the network's callback
            // and the main-thread work that stores it.
            Dispatch(alive, [ad, error](AdmobController& c) {
                if (LoadFailed("Interstitial ad", "Interstitial", ad != nullptr, error)) return;
                Log::Info("Interstitial ad loaded.");
                c.interstitialAd = ad;
                // The ad's handlers run long after this work has ended, so they take a fresh weak
                // handle and not the reference `c`.
                const Alive again = c.m_alive;
                ad->OnFailedToOpen([again](const AdError& failure) {
                    Dispatch(again, [failure](AdmobController& c) {
                        Log::Error(
                            "Interstitial ad failed to open full screen content with error : " +
                            failure.ToString());
                        // Update has already emptied the flag and ShowInterstitial has returned
                        // true by now, so this is how a waiting screen learns that the show came
                        // to nothing. The new request then replaces the ad that would not open.
                        AdmobInfo::IsAdInterstitial = "Failed";
                        c.RequestInterstitial();
                    });
                });
                ad->OnOpened(Later(again, &AdmobController::HandleInterstitialOpened));
                ad->OnClosed(Later(again, &AdmobController::HandleInterstitialClosed));
            });
        });
}

// True means that a show was started, not that the ad appeared. A later failure to open arrives as
// an event and sets the flag to "Failed".
bool AdmobController::ShowInterstitial() {
    if (!interstitialAd || !interstitialAd->CanShowAd()) {
        Log::Error("Interstitial ad is not ready yet.");
        return false;
    }
    Log::Info("Showing interstitial ad.");
    interstitialAd->Show();
    return true;
}

void AdmobController::CheckInterstitialLoaded() {
    // The test for "Yes" makes this run once for a loaded ad instead of writing and logging every
    // frame. Any other value, such as "Closed" or "Failed", is overwritten as soon as an ad can be
    // shown.
    if (!interstitialAd || !interstitialAd->CanShowAd() || AdmobInfo::IsAdInterstitial == "Yes")
        return;
    AdmobInfo::IsAdInterstitial = "Yes";
    Log::Info("HandleInterstitialLoaded event received.");
}

void AdmobController::HandleInterstitialOpened() {
    AdmobInfo::IsAdInterstitial = "Opened";
    Log::Info("HandleInterstitialOpened event received");
}

void AdmobController::HandleInterstitialClosed() {
    AdmobInfo::IsAdInterstitial = "Closed";
    // The close is recorded twice because the first flag soon turns to "Yes" when the next ad has
    // loaded. This one keeps "Closed" until Update starts another show.
    AdmobInfo::IsAdInterstitial_Close = "Closed";
    Log::Info("HandleInterstitialClosed event received");
    // The next interstitial is requested as soon as this one closes, which also destroys the used
    // ad.
    RequestInterstitial();
}

// --- Rewarded video --------------------------------------------------------------------------

void AdmobController::RequestRewardedAd() {
    const std::string unit = UnitId(IsTestMode, kTestRewardedUnit, androidRewardedVideo);
    const Alive alive = m_alive;
    RewardedAd::Load(
        unit, CreateAdRequest(),
        [alive](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
            Dispatch(alive, [ad, error](AdmobController& c) {
                if (LoadFailed("Rewarded ad", "Rewarded video", ad != nullptr, error)) return;
                Log::Info("Rewarded ad loaded.");
                c.rewardedAd = ad;
                // This handler and the three after it only write log lines. They need no handle to
                // the controller, just the move to the main thread.
                ad->OnPaid([](const AdValue& value) {
                    OnMainThread([value] {
                        Log::Info("Rewarded ad paid " + std::to_string(value.Value) + " " +
                                  value.CurrencyCode + ".");
                    });
                });
                ad->OnImpressionRecorded(LogOnMainThread("Rewarded ad recorded an impression."));
                ad->OnClicked(LogOnMainThread("Rewarded ad was clicked."));
                ad->OnOpened(LogOnMainThread("Rewarded ad full screen content opened."));
                const Alive again = c.m_alive;
                // A close and a failure to open both lead to a new request, so each ends with the
                // next video on its way. Neither writes a flag; CheckRewardBasedVideo announces
                // the next video once it can be shown.
                ad->OnClosed([again] {
                    Dispatch(again, [](AdmobController& c) {
                        Log::Info("Rewarded ad full screen content closed.");
                        c.RequestRewardedAd();
                    });
                });
                ad->OnFailedToOpen([again](const AdError& failure) {
                    Dispatch(again, [failure](AdmobController& c) {
                        Log::Error(
                            "Rewarded ad failed to open full screen content with "
                            "error : " +
                            failure.ToString());
                        c.RequestRewardedAd();
                    });
                });
            });
        });
}

void AdmobController::ShowRewardBasedVideo() {
    // A request while none can be shown is dropped: nothing is paid and nobody waits for it.
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    rewardedAd->Show([](const Reward& reward) {
        OnMainThread([reward] {
            Log::Info("Rewarded ad rewarded the user. Type: " + reward.Type +
                      ", amount: " + Number(reward.Amount) + ".");
            // The only sign to screens that the reward was earned. A video closed without a reward
            // leaves the flag empty, as Update set it before the show.
            AdmobInfo::IsVideoShowed = "Show_Ok";
        });
    });
}

void AdmobController::CheckRewardBasedVideo() {
    // Ads::MainRewardedAvailable looks for this "Yes". After a "Show" request the flag is empty,
    // and it returns to "Yes" only in a later frame, once a video can be shown.
    if (!rewardedAd || !rewardedAd->CanShowAd() || AdmobInfo::IsVideoLoaded == "Yes") return;
    AdmobInfo::IsVideoLoaded = "Yes";
}

// --- Rewarded interstitial -------------------------------------------------------------------

void AdmobController::Request_Rewarded_Interstitial() {
    const std::string unit =
        UnitId(IsTestMode, kTestRewardedInterstitialUnit, Rew_androidInterstitial);
    // Unlike the other full-screen kinds, this one reports the load itself through a flag, "Yes"
    // or "Failed", rather than through a check in Update.
    const Alive alive = m_alive;
    RewardedInterstitialAd::Load(
        unit, CreateAdRequest(),
        [alive](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
            Dispatch(alive, [ad, error](AdmobController& c) {
                if (error || !ad) {
                    AdmobInfo::Rew_IsHandleAdLoaded = "Failed";
                    LogNoRetry("Rewarded interstitial");
                    return;
                }
                // Stored first, so a show request in a following frame finds the new ad; until
                // then the pointer keeps the ad before it.
                c.rewardedInterstitialAd = ad;
                AdmobInfo::Rew_IsHandleAdLoaded = "Yes";
                Log::Info("Rewarded HandleAdLoaded event received.");
                const Alive again = c.m_alive;
                ad->OnFailedToOpen(Later(again, &AdmobController::HandleAdFailedToPresent));
                ad->OnOpened(Later(again, &AdmobController::HandleAdDidOpened));
                ad->OnClosed(Later(again, &AdmobController::HandleAdDidClosed));
                ad->OnPaid(Later(again, &AdmobController::HandlePaidEvent));
            });
        });
}

void AdmobController::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    // Later builds the reward callback, so the reward is dealt with on the main thread, and only
    // while the controller exists. Opening, closing and failure arrive through the handlers
    // attached when the ad loaded.
    rewardedInterstitialAd->Show(Later(m_alive, &AdmobController::userEarnedRewardCallback));
}

void AdmobController::userEarnedRewardCallback(const Reward&) {
    Log::Info("Reward the user");
    Request_Rewarded_Interstitial();
    // Kept apart from the _Close flag because the show can end without a reward. A screen needs
    // both: _Close to know that it is over, this one to know whether to pay.
    AdmobInfo::Rew_IsAdInterstitial_Showed = "Show_Ok";
}

// Writes the same "Close" as a normal end, so a screen waiting for the show to finish goes on.
// With no reward earned, _Showed stays empty and tells the two cases apart from a paid one.
void AdmobController::HandleAdFailedToPresent(const AdError&) {
    Log::Info("Rewarded interstitial ad failed to open full screen content.");
    Request_Rewarded_Interstitial();
    AdmobInfo::Rew_IsAdInterstitial_Close = "Close";
}

void AdmobController::HandleAdDidClosed() {
    Log::Info("Rewarded interstitial ad full screen content closed.");
    Request_Rewarded_Interstitial();
    AdmobInfo::Rew_IsAdInterstitial_Close = "Close";
}

void AdmobController::HandleAdDidOpened() {
    Log::Info("Rewarded interstitial ad full screen content opened.");
}

void AdmobController::HandlePaidEvent(const AdValue&) {
    Log::Info("Rewarded interstitial ad has received a paid event.");
}

void AdmobController::Register(ComponentRegistry& registry) {
    using C = AdmobController;
    // Each quoted name is the key under which a setting is tied to its member, so a member can be
    // renamed in the code while the quoted name has to stay as it is.
    registry.Register<C>("AdmobController")
        .Field("IsTestMode", &C::IsTestMode)
        .Field("androidInterstitial", &C::androidInterstitial)
        .Field("androidBanner", &C::androidBanner)
        .Field("androidRewardedVideo", &C::androidRewardedVideo)
        .Field("android_OpenAds", &C::android_OpenAds)
        .Field("Rew_androidInterstitial", &C::Rew_androidInterstitial)
        .Field("iosInterstitial", &C::iosInterstitial)
        .Field("iosBanner", &C::iosBanner)
        .Field("iosRewardedVideo", &C::iosRewardedVideo)
        .Field("ios_OpenAds", &C::ios_OpenAds)
        .Field("Rew_iosInterstitial", &C::Rew_iosInterstitial)
        .Field("androidAppId", &C::androidAppId)
        .Field("iosAppId", &C::iosAppId);
}
