#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The client library of the main ad network: initialise once, then load full-screen ads
/// (interstitial, rewarded video, rewarded interstitial, app-open) and show a banner.
///
/// Threads: every callback and event handler runs on an event thread of the network, chosen per
/// ad kind (and for initialisation): either the main thread, inside the frame's tick of the
/// network, or a thread of the network's own. Handlers that touch the game should hand their
/// work to RunOnMainThread. Everything here may be called from any thread.
namespace MainAds {

/// The network's published test units, one per kind: ads that may be shown and clicked freely
/// while a game is made.
inline constexpr std::string_view kTestBannerUnit = "ma-app-pub-7305118462290731/5307729146";
inline constexpr std::string_view kTestInterstitialUnit =
    "ma-app-pub-7305118462290731/4172039568";
inline constexpr std::string_view kTestRewardedUnit = "ma-app-pub-7305118462290731/6820573914";
inline constexpr std::string_view kTestRewardedInterstitialUnit =
    "ma-app-pub-7305118462290731/2095816473";
inline constexpr std::string_view kTestAppOpenUnit = "ma-app-pub-7305118462290731/8531740269";

/// What the network reports of its start-up; the game has no use for its content.
struct InitializationStatus {};

/// The targeting of a load: the game asks for no keywords and no extras.
struct AdRequest {};

/// Why a load or a show failed.
class AdError {
public:
    AdError(int code, std::string message) : m_code(code), m_message(std::move(message)) {}
    int GetCode() const { return m_code; }
    /// The reason alone, as load failures are logged.
    const std::string& GetMessage() const { return m_message; }
    /// Code, domain and reason in one line, as open failures are logged.
    std::string ToString() const;

private:
    int m_code;
    std::string m_message;
};

/// What a rewarded ad pays once it has been watched to the end.
struct Reward {
    std::string Type;
    double Amount = 0;
};

/// What an impression earned: micros of the currency (ISO 4217 code).
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode;
};

using InitializationHandler = std::function<void(const InitializationStatus&)>;
using RewardHandler = std::function<void(const Reward&)>;

/// Records whether the app should pause on iOS while a full-screen ad covers it; the desktop
/// builds have nothing to pause.
void SetiOSAppPauseOnBackground(bool pause);
/// Starts the network. `onComplete` runs once, on initialisation's event thread, when it has
/// started; later calls change nothing and their callbacks never run. Loads made before it has
/// started fail.
void Initialize(InitializationHandler onComplete);
/// Runs `action` on the main thread during the next frame tick of the network; callable from
/// any thread, from inside a callback too.
void RunOnMainThread(std::function<void()> action);

struct FullScreenAdState;

/// What the four full-screen kinds share. A loaded ad is shown at most once. Attach handlers
/// once the load has succeeded; each setter replaces the previous handler of its event, and the
/// events come on the kind's event thread. The network keeps the ad while it has events to
/// raise; Destroy it once done with it.
class FullScreenAd {
public:
    /// Made by the kinds' Load, never by the game.
    explicit FullScreenAd(std::shared_ptr<FullScreenAdState> state) : m_state(std::move(state)) {}
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// True until the ad has been shown or destroyed.
    bool CanShowAd() const;
    /// Drops the ad: none of its events comes after this returns (one in progress on the
    /// network thread is waited for, unless this is called from inside it).
    void Destroy();
    /// Which source served the ad, for the log.
    std::string GetResponseInfo() const;

    /// What the impression earned; comes right after the ad has opened.
    void OnPaid(std::function<void(const AdValue&)> handler);
    void OnImpressionRecorded(std::function<void()> handler);
    void OnClicked(std::function<void()> handler);
    void OnOpened(std::function<void()> handler);
    /// The ad has left the screen (after the reward, when one is paid).
    void OnClosed(std::function<void()> handler);
    /// Show could not put the ad on screen; nothing else of this show follows.
    void OnFailedToOpen(std::function<void(const AdError&)> handler);

protected:
    /// Puts the ad on screen: opened, impression recorded and paid follow, then clicked for
    /// each press on it, and closed when it leaves the screen; or failed to open alone.
    /// `onReward` (rewarded kinds) runs on the kind's event thread when the ad has been watched
    /// to the end, just before closed.
    void ShowWith(RewardHandler onReward);

private:
    std::shared_ptr<FullScreenAdState> m_state;
};

/// A load's result: an ad or an error, never both. It runs once, on the kind's event thread.
template <class Ad>
using LoadHandler = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(std::string_view unitId, const AdRequest& request,
                     LoadHandler<InterstitialAd> onLoaded);
    void Show() { ShowWith(nullptr); }
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(std::string_view unitId, const AdRequest& request,
                     LoadHandler<RewardedAd> onLoaded);
    /// `onReward` runs only when the player has watched the ad to the end.
    void Show(RewardHandler onReward) { ShowWith(std::move(onReward)); }
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(std::string_view unitId, const AdRequest& request,
                     LoadHandler<RewardedInterstitialAd> onLoaded);
    /// `onReward` runs only when the player has watched the ad to the end.
    void Show(RewardHandler onReward) { ShowWith(std::move(onReward)); }
};

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(std::string_view unitId, const AdRequest& request,
                     LoadHandler<AppOpenAd> onLoaded);
    void Show() { ShowWith(nullptr); }
};

/// A banner's size in logical units of the screen.
struct AdSize {
    int Width = 0;
    int Height = 0;
};
/// The adaptive size anchored to a screen edge, for a banner as wide as the screen.
AdSize AnchoredAdaptiveBannerFullWidth();

/// Where a banner sits: on the bottom edge, centred.
enum class AdPosition { Bottom };

struct BannerState;

/// A strip at an edge of the screen. It becomes visible once an ad has loaded into it, unless
/// hidden. Its events come on the banner's event thread. The network keeps the strip, on screen
/// or not, until it is destroyed.
class BannerView {
public:
    /// Made by Create, never by the game.
    explicit BannerView(std::shared_ptr<BannerState> state) : m_state(std::move(state)) {}
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    static std::shared_ptr<BannerView> Create(std::string_view unitId, AdSize size,
                                              AdPosition position);
    /// Fetches an ad into the strip; loaded or failed-to-load follows. A new ad replaces the
    /// one shown; after a failure the strip keeps what it showed.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Takes the strip off the screen for good: none of its events comes after this returns
    /// (one in progress on the network thread is waited for, unless this is called from it).
    void Destroy();

    void OnLoaded(std::function<void()> handler);
    void OnFailedToLoad(std::function<void(const AdError&)> handler);
    /// The player pressed the strip and its landing page covers the game.
    void OnOpened(std::function<void()> handler);
    void OnClosed(std::function<void()> handler);

private:
    std::shared_ptr<BannerState> m_state;
};

enum class AppState { Background, Foreground };

/// Tells who subscribes when the app goes to the background and comes back.
namespace AppStateEventNotifier {
using Handler = std::function<void(AppState)>;
using Subscription = uint64_t;
/// `handler` runs on the main thread at each change between background and foreground.
Subscription Subscribe(Handler handler);
/// Once this returns the handler never runs again.
void Unsubscribe(Subscription subscription);
}  // namespace AppStateEventNotifier

}  // namespace MainAds
