// The main ad network, simulated: the real client library cannot ship here, so this one keeps
// its contract (callbacks and event handlers that may come on the network's thread, one
// full-screen ad on screen at a time, each loaded ad shown once, a banner that shows once it has
// loaded) and takes its behaviour from MainAdsSimulation's settings. The clock, the event queue
// and the network's thread are SimulatedNetwork's.
#include "platform/ads/MainAds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <vector>

#include "platform/ads/MainAdsSimulation.h"
#include "platform/ads/SimulatedNetwork.h"
#include "platform/render/Renderer.h"

namespace MainAds {

using MainAdsSimulation::AdKind;

// One slot for each event. Emit picks the slot by member pointer, and an event whose slot is empty
// is dropped when it falls due.
struct FullScreenHandlers {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impressionRecorded, clicked, opened, closed;
    std::function<void(const AdError&)> failedToOpen;
};

// What the game's handle and the network share of one loaded ad. Queued events hold it too, so it
// can outlive the handle. The flags and handlers are touched only under the network's lock; kind
// and responseInfo are const.
struct FullScreenAdState {
    FullScreenAdState(AdKind kind, std::string responseInfo)
        : kind(kind), responseInfo(std::move(responseInfo)) {}
    const AdKind kind;
    const std::string responseInfo;
    bool shown = false;
    // Never goes back to false; from then on Show and Attach do nothing.
    bool destroyed = false;
    FullScreenHandlers on;
};

struct BannerHandlers {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opened, closed;
};

struct BannerState {
    BannerState(std::string_view unit, AdSize size) : unit(unit), size(size) {}
    // The same for every banner, but Emit reads who->kind for ads and banners alike.
    const AdKind kind = AdKind::Banner;
    const std::string unit;
    const AdSize size;
    /// When the first ad that fills it arrives on the clock.
    double loadedAt = std::numeric_limits<double>::infinity();
    // True from the start, so a banner appears by itself once loadedAt has passed.
    bool shown = true;
    bool destroyed = false;
    BannerHandlers on;
};

}  // namespace MainAds

namespace {

using namespace MainAds;
using namespace MainAdsSimulation;

// The network's codes of load errors, and of open errors.
constexpr int kInternalError = 0;
constexpr int kInvalidRequest = 1;
constexpr int kNoFill = 3;
// Open errors are numbered apart from load errors: 1 and 3 occur in both, so a code has a meaning
// only together with the callback that brought it.
constexpr int kAlreadyShown = 1;
constexpr int kAnotherAdShowing = 2;
constexpr int kCannotOpen = 3;

/// One script of each AdKind.
constexpr size_t kKinds = std::size(kAdKinds);

/// Unit ids are the network's prefix, a 16-digit publisher number, a slash and a 10-digit unit
/// number.
bool WellFormedUnit(std::string_view unit) {
    constexpr std::string_view kPrefix = "ma-app-pub-";
    // Reads without a bounds check, so it may run only after the size test below has passed. The
    // cast keeps isdigit defined for bytes above 127.
    auto digits = [&](size_t from, size_t count) {
        return std::all_of(unit.begin() + from, unit.begin() + from + count,
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // The prefix has 11 characters, so the slash is at index 27 and a well-formed id is 38
    // characters long.
    const size_t slash = kPrefix.size() + 16;
    return unit.size() == slash + 1 + 10 && unit.starts_with(kPrefix) &&
           digits(kPrefix.size(), 16) && unit[slash] == '/' && digits(slash + 1, 10);
}

SimulatedNetwork::Thread ThreadOf(EventThread thread) {
    return thread == EventThread::Network ? SimulatedNetwork::Thread::Network
                                          : SimulatedNetwork::Thread::Main;
}

// Slot of a kind in the arrays below, which relies on the kinds' values staying under kKinds.
size_t Index(AdKind kind) {
    return static_cast<size_t>(kind);
}

/// The full-screen ad on screen.
struct OnScreen {
    // Keeps the ad alive while it is on screen, even if the game has let go of its handle.
    std::shared_ptr<FullScreenAdState> ad;
    // Empty for interstitial and app-open ads, whose Show passes nullptr.
    RewardHandler onReward;
    /// When the ad has been watched to the end, and when it leaves the screen on its own.
    double watchedAt;
    // Equal to watchedAt unless the show is to be closed early.
    double endsAt;
};

// Holds the whole state of the network behind the core's one lock. Public calls change state under
// it and queue the game's callbacks on m_core, so no handler runs inside the call that caused it.
// Refusal, ResponseInfo, Emit and the methods ending in Locked expect the caller to hold the lock
// already.
class Network {
public:
    using Loaded = std::function<void(std::shared_ptr<FullScreenAdState>, std::optional<AdError>)>;

    // Starts over as a network that was never initialised, so loads are refused until Initialize
    // has completed again. Banners made earlier leave the list and can no longer become visible.
    void Configure(const Settings& settings) {
        m_core.Restart(settings.seed);
        auto lock = m_core.Lock();
        m_settings = settings;
        m_init = Init::None;
        m_pausesOnIos = false;
        m_loadScripts = {};
        m_showScripts = {};
        m_showing.reset();
        m_banners.clear();
        m_responses = 0;
        m_lastUnit = {};
        m_tallies = {};
    }

    void ScriptLoads(AdKind kind, std::vector<bool> fills) {
        auto lock = m_core.Lock();
        m_loadScripts[Index(kind)].Set(std::move(fills));
    }

    void ScriptShows(AdKind kind, std::vector<ShowOutcome> outcomes) {
        auto lock = m_core.Lock();
        m_showScripts[Index(kind)].Set(std::move(outcomes));
    }

    void SetPausesOnIos(bool pause) {
        auto lock = m_core.Lock();
        m_pausesOnIos = pause;
    }

    bool PausesOnIos() {
        auto lock = m_core.Lock();
        return m_pausesOnIos;
    }

    void Initialize(InitializationHandler onComplete) {
        auto lock = m_core.Lock();
        if (m_init != Init::None) return;  // the first call decides
        // Blocks a second Initialize, while loads are still refused until Done.
        m_init = Init::Pending;
        m_core.Schedule(m_settings.initializationSeconds, nullptr,
                        ThreadOf(m_settings.initializationThread),
                        [this, onComplete = std::move(onComplete)] {
                            {
                                // Done is set before the handler runs, so a load started from
                                // inside onComplete is accepted. The inner scope releases the lock
                                // first, to keep game code from running under it.
                                auto inner = m_core.Lock();
                                m_init = Init::Done;
                            }
                            if (onComplete) onComplete(InitializationStatus{});
                        });
    }

    void RunOnMainThread(std::function<void()> action) {
        auto lock = m_core.Lock();
        // The null owner ties the action to no ad or banner, so destroying one does not drop it.
        m_core.Schedule(0, nullptr, SimulatedNetwork::Thread::Main, std::move(action));
    }

    // Settles the result at once and delivers it later through the queue, on the kind's event
    // thread.
    void Load(AdKind kind, std::string_view unitId, Loaded onLoaded) {
        auto lock = m_core.Lock();
        m_lastUnit[Index(kind)] = unitId;
        const SimulatedNetwork::Thread thread = ThreadOf(m_settings.Of(kind).thread);
        // A refusal is queued as well, with no delay, so onLoaded does not run before Load
        // returns. It leaves the kind's load script alone.
        if (std::optional<AdError> refused = Refusal(unitId)) {
            m_core.Schedule(0, nullptr, thread,
                            [onLoaded, refused] { onLoaded(nullptr, refused); });
            return;
        }
        std::shared_ptr<FullScreenAdState> ad;
        // Decided when the load is asked for, not when it arrives, so a script follows the order
        // of the Load calls. Only a filled load gets a response number.
        if (m_core.Fills(m_loadScripts[Index(kind)], m_settings.Of(kind).fill))
            ad = std::make_shared<FullScreenAdState>(kind, ResponseInfo(unitId));
        // Queued without an owner, as the game has no handle yet through which it could drop the
        // load.
        m_core.Schedule(m_settings.Of(kind).loadSeconds, nullptr, thread, [onLoaded, ad] {
            if (ad) return onLoaded(ad, std::nullopt);
            onLoaded(nullptr, AdError(kNoFill, "No fill."));
        });
    }

    void Show(const std::shared_ptr<FullScreenAdState>& ad, RewardHandler onReward) {
        auto lock = m_core.Lock();
        // Passed over in silence, with no tally: the handlers are already gone, so nobody could be
        // told.
        if (ad->destroyed) return;
        // Every failed show is counted and reported through failedToOpen alone; its onReward is
        // dropped with the call.
        auto fail = [&](int code, const char* message) {
            ++m_tallies[Index(ad->kind)].failed;
            Emit(0, ad, &FullScreenHandlers::failedToOpen, AdError(code, message));
        };
        if (ad->shown) return fail(kAlreadyShown, "The ad has already been shown.");
        // Tested before shown is set, so an ad turned away because of another one can still be
        // shown later.
        if (m_showing) return fail(kAnotherAdShowing, "Another full-screen ad is showing.");
        // Set before the outcome is known: an ad that then fails to open is spent too, and a
        // second Show gets kAlreadyShown.
        ad->shown = true;
        const KindSettings& kind = m_settings.Of(ad->kind);
        // A scripted outcome goes before the kind's setting. The script is asked only after the
        // refusals above, so a refused show takes nothing from it.
        const ShowOutcome outcome = m_showScripts[Index(ad->kind)].Next().value_or(kind.outcome);
        if (outcome == ShowOutcome::FailedToOpen)
            return fail(kCannotOpen, "The ad failed to open.");
        const double now = m_core.Now();
        const double watchedAt = now + kind.showSeconds;
        // Shown at 100 with showSeconds 30 and closeEarlySeconds 5, an ad has watchedAt 130 and
        // endsAt 105. With closeEarlySeconds 40 the minimum holds endsAt at 130, and the ad counts
        // as watched.
        const double endsAt = outcome == ShowOutcome::ClosedEarly
                                  ? std::min(watchedAt, now + kind.closeEarlySeconds)
                                  : watchedAt;
        m_showing = OnScreen{ad, std::move(onReward), watchedAt, endsAt};
        ++m_tallies[Index(ad->kind)].shown;
        // Keep this order: the game is promised that opened comes first and paid right after it.
        Emit(0, ad, &FullScreenHandlers::opened);
        Emit(0, ad, &FullScreenHandlers::impressionRecorded);
        // The value is in micros, so 1500 stands for 0.0015 USD.
        Emit(0, ad, &FullScreenHandlers::paid, AdValue{kind.valueMicros, "USD"});
    }

    // Looks at this ad only. Show can still fail after a true, because another ad is on screen or
    // the outcome is a failure to open.
    bool CanShow(const FullScreenAdState& ad) {
        auto lock = m_core.Lock();
        return !ad.shown && !ad.destroyed;
    }

    void Destroy(const std::shared_ptr<FullScreenAdState>& ad) {
        {
            auto lock = m_core.Lock();
            ad->destroyed = true;
            ad->on = {};  // what the handlers hold goes now, the ad itself too if they hold it
            // An ad destroyed on screen disappears without a closed event, a reward or a completed
            // count.
            if (m_showing && m_showing->ad == ad) m_showing.reset();
        }
        // Called after the lock is released: it may wait for an event in progress on the network's
        // thread, and that event needs the lock to fetch its handler. Holding it here could block
        // both for good.
        m_core.Forget(ad.get());
    }

    std::string LastUnit(AdKind kind) {
        auto lock = m_core.Lock();
        return m_lastUnit[Index(kind)];
    }

    ShowTally Tally(AdKind kind) {
        auto lock = m_core.Lock();
        return m_tallies[Index(kind)];
    }

    // Accepts any unit id, even before initialisation; LoadBanner does the checking and reports
    // through failedToLoad.
    std::shared_ptr<BannerState> CreateBanner(std::string_view unitId, AdSize size) {
        auto lock = m_core.Lock();
        m_lastUnit[Index(AdKind::Banner)] = unitId;
        return m_banners.emplace_back(std::make_shared<BannerState>(unitId, size));
    }

    void LoadBanner(const std::shared_ptr<BannerState>& banner) {
        auto lock = m_core.Lock();
        if (banner->destroyed) return;
        if (std::optional<AdError> refused = Refusal(banner->unit))
            return Emit(0, banner, &BannerHandlers::failedToLoad, *refused);
        const KindSettings& kind = m_settings.banner;
        if (!m_core.Fills(m_loadScripts[Index(AdKind::Banner)], kind.fill))
            return Emit(kind.loadSeconds, banner, &BannerHandlers::failedToLoad,
                        AdError(kNoFill, "No fill."));
        // Keeps the earliest arrival. With loadSeconds 2, a first load at 40 turns infinity into
        // 42; a reload at 100 leaves 42 in place, so the strip stays visible while the new ad is
        // fetched. A failed load does not touch it.
        banner->loadedAt = std::min(banner->loadedAt, m_core.Now() + kind.loadSeconds);
        Emit(kind.loadSeconds, banner, &BannerHandlers::loaded);
    }

    // Changes visibility only; a hidden banner still loads and raises its load events.
    void ShowBanner(BannerState& banner, bool shown) {
        auto lock = m_core.Lock();
        banner.shown = shown;
    }

    void Destroy(const std::shared_ptr<BannerState>& banner) {
        {
            auto lock = m_core.Lock();
            banner->destroyed = true;
            banner->on = {};  // as for an ad
            // This takes the strip off the screen, since VisibleBannerLocked searches only this
            // list.
            std::erase(m_banners, banner);
        }
        // Outside the lock for the same reason as with a full-screen ad.
        m_core.Forget(banner.get());
    }

    /// Sets the handler of one event of an ad or a banner.
    template <class State, class Handlers, class Handler>
    void Attach(State& who, Handler Handlers::*event, Handler handler) {
        auto lock = m_core.Lock();
        // A handler attached after Destroy would never be called and would only keep alive what it
        // captures.
        if (!who.destroyed) who.on.*event = std::move(handler);
    }

    void Advance(double now) {
        m_core.Advance(now, [this] {
            // The comparison includes endsAt itself, where a full-length show has also reached
            // watchedAt and so earns its reward.
            if (m_showing && m_core.Now() >= m_showing->endsAt) EndShowLocked();
        });
    }

    std::optional<AdKind> Showing() {
        auto lock = m_core.Lock();
        if (!m_showing) return std::nullopt;
        return m_showing->ad->kind;
    }

    double ShowSecondsLeft() {
        auto lock = m_core.Lock();
        // Counts down to watchedAt, not endsAt: an ad that closes itself after 5 of 30 seconds
        // leaves the screen with 25 still to go.
        return m_showing ? std::max(0.0, m_showing->watchedAt - m_core.Now()) : 0.0;
    }

    void CloseShow() {
        auto lock = m_core.Lock();
        // The same path as an ad that ends by itself, so closing before watchedAt raises closed
        // without a reward.
        if (m_showing) EndShowLocked();
    }

    void ClickShow() {
        auto lock = m_core.Lock();
        if (m_showing) Emit(0, m_showing->ad, &FullScreenHandlers::clicked);
    }

    std::optional<AdSize> VisibleBanner() {
        auto lock = m_core.Lock();
        if (const auto banner = VisibleBannerLocked()) return banner->size;
        return std::nullopt;
    }

    void ClickBanner() {
        auto lock = m_core.Lock();
        const auto banner = VisibleBannerLocked();
        if (!banner) return;
        Emit(0, banner, &BannerHandlers::opened);
        // For a banner, showSeconds is the time its landing page stays open; nothing else closes
        // it.
        Emit(m_settings.banner.showSeconds, banner, &BannerHandlers::closed);
    }

private:
    enum class Init { None, Pending, Done };

    /// Why a load cannot even start, if it cannot.
    std::optional<AdError> Refusal(std::string_view unitId) const {
        // Checked first, so a malformed id used before start-up is reported as kInternalError.
        // Pending counts as not initialised.
        if (m_init != Init::Done) return AdError(kInternalError, "The network is not initialised.");
        if (!WellFormedUnit(unitId))
            return AdError(kInvalidRequest, "Invalid unit id: " + std::string(unitId) + ".");
        return std::nullopt;
    }

    // Advances a counter shared by all full-screen kinds; the first text after Configure starts
    // with "response 1 for".
    std::string ResponseInfo(std::string_view unitId) {
        return "response " + std::to_string(++m_responses) + " for " + std::string(unitId);
    }

    /// Raises `event` of `who` (an ad or a banner) with `args`, `delay` seconds from now, on the
    /// thread of its kind; nothing once it has been destroyed.
    template <class State, class Handlers, class Handler, class... Args>
    void Emit(double delay, const std::shared_ptr<State>& who, Handler Handlers::*event,
              Args... args) {
        // The owner pointer is the key by which Destroy has the core forget pending events, and
        // the captured shared_ptr keeps the state alive until the event has run.
        m_core.Schedule(delay, who.get(), ThreadOf(m_settings.Of(who->kind).thread),
                        [this, who, event, args...] {
                            Handler handler;
                            {
                                // The handler is looked up when the event is due, so one attached
                                // or replaced since then receives it. It is copied under the lock
                                // and called after its release, which lets it call back into the
                                // network.
                                auto lock = m_core.Lock();
                                handler = who->on.*event;
                            }
                            if (handler) handler(args...);
                        });
    }

    void EndShowLocked() {
        const OnScreen show = std::move(*m_showing);
        // With the slot empty before closed is delivered, a handler of closed can show the next ad
        // straight away.
        m_showing.reset();
        // Decided by the clock, not by the planned outcome: with watchedAt 130, a close at 129
        // pays nothing and one at 130 pays.
        const bool watched = m_core.Now() >= show.watchedAt;
        if (watched) ++m_tallies[Index(show.ad->kind)].completed;
        if (show.onReward && watched) {
            // Queued ahead of closed, the order the game is promised. The ad owns this task, so
            // destroying the ad before delivery drops the reward as well.
            m_core.Schedule(0, show.ad.get(), ThreadOf(m_settings.Of(show.ad->kind).thread),
                            [onReward = show.onReward] { onReward(kReward); });
        }
        Emit(0, show.ad, &FullScreenHandlers::closed);
    }

    std::shared_ptr<BannerState> VisibleBannerLocked() const {
        // Banners stand in order of creation, so the oldest visible one is drawn and takes the
        // presses.
        for (const auto& banner : m_banners)
            if (banner->shown && m_core.Now() >= banner->loadedAt) return banner;
        return nullptr;
    }

    Settings m_settings;
    Init m_init = Init::None;
    // Only stored for PausesAppOnIosBackground to report; nothing in the simulation acts on it.
    bool m_pausesOnIos = false;
    std::array<Script<bool>, kKinds> m_loadScripts;
    std::array<Script<ShowOutcome>, kKinds> m_showScripts;
    // A single slot, which is what limits the screen to one full-screen ad.
    std::optional<OnScreen> m_showing;
    /// Every banner made and not destroyed: the network keeps them, shown or not.
    std::vector<std::shared_ptr<BannerState>> m_banners;
    uint64_t m_responses = 0;
    std::array<std::string, kKinds> m_lastUnit;
    std::array<ShowTally, kKinds> m_tallies;
    // Last, so that its thread has stopped before the state it reaches goes.
    SimulatedNetwork m_core;
};

// Built on first use and shared by both namespaces below: MainAds is the game's side,
// MainAdsSimulation the side that drives and observes the network.
Network& TheNetwork() {
    static Network network;
    return network;
}

/// A load's result handed over as the kind's own handle.
template <class Ad>
void LoadAs(AdKind kind, std::string_view unitId, LoadHandler<Ad> onLoaded) {
    // The network works on the shared state alone, and the handle of the right type is made on
    // delivery. A null state must become a null ad, because a handle's methods dereference their
    // state.
    TheNetwork().Load(kind, unitId,
                      [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAdState> state,
                                                       std::optional<AdError> error) {
                          onLoaded(state ? std::make_shared<Ad>(std::move(state)) : nullptr,
                                   std::move(error));
                      });
}

}  // namespace

namespace MainAds {

// An unfilled load reads "Code: 3, Domain: MainAds, Message: No fill."
std::string AdError::ToString() const {
    return "Code: " + std::to_string(m_code) + ", Domain: MainAds, Message: " + m_message;
}

void SetiOSAppPauseOnBackground(bool pause) {
    TheNetwork().SetPausesOnIos(pause);
}
void Initialize(InitializationHandler onComplete) {
    TheNetwork().Initialize(std::move(onComplete));
}
void RunOnMainThread(std::function<void()> action) {
    TheNetwork().RunOnMainThread(std::move(action));
}

bool FullScreenAd::CanShowAd() const {
    return TheNetwork().CanShow(*m_state);
}
void FullScreenAd::Destroy() {
    TheNetwork().Destroy(m_state);
}
std::string FullScreenAd::GetResponseInfo() const {
    // Needs no lock, as the text is const from the moment the state is made.
    return m_state->responseInfo;
}
void FullScreenAd::OnPaid(std::function<void(const AdValue&)> handler) {
    TheNetwork().Attach(*m_state, &FullScreenHandlers::paid, std::move(handler));
}
void FullScreenAd::OnImpressionRecorded(std::function<void()> handler) {
    TheNetwork().Attach(*m_state, &FullScreenHandlers::impressionRecorded, std::move(handler));
}
void FullScreenAd::OnClicked(std::function<void()> handler) {
    TheNetwork().Attach(*m_state, &FullScreenHandlers::clicked, std::move(handler));
}
void FullScreenAd::OnOpened(std::function<void()> handler) {
    TheNetwork().Attach(*m_state, &FullScreenHandlers::opened, std::move(handler));
}
void FullScreenAd::OnClosed(std::function<void()> handler) {
    TheNetwork().Attach(*m_state, &FullScreenHandlers::closed, std::move(handler));
}
void FullScreenAd::OnFailedToOpen(std::function<void(const AdError&)> handler) {
    TheNetwork().Attach(*m_state, &FullScreenHandlers::failedToOpen, std::move(handler));
}
void FullScreenAd::ShowWith(RewardHandler onReward) {
    TheNetwork().Show(m_state, std::move(onReward));
}

void InterstitialAd::Load(std::string_view unitId, const AdRequest&,
                          LoadHandler<InterstitialAd> onLoaded) {
    LoadAs(AdKind::Interstitial, unitId, std::move(onLoaded));
}
void RewardedAd::Load(std::string_view unitId, const AdRequest&, LoadHandler<RewardedAd> onLoaded) {
    LoadAs(AdKind::Rewarded, unitId, std::move(onLoaded));
}
void RewardedInterstitialAd::Load(std::string_view unitId, const AdRequest&,
                                  LoadHandler<RewardedInterstitialAd> onLoaded) {
    LoadAs(AdKind::RewardedInterstitial, unitId, std::move(onLoaded));
}
void AppOpenAd::Load(std::string_view unitId, const AdRequest&, LoadHandler<AppOpenAd> onLoaded) {
    LoadAs(AdKind::AppOpen, unitId, std::move(onLoaded));
}

// Whole-number arithmetic: a width of 1080 gives 84, 600 gives 46 and is raised to 50, and 1280
// gives 100 and is cut to 90.
AdSize AnchoredAdaptiveBannerFullWidth() {
    // The network's anchored adaptive banner keeps a 64:5 ratio, from 50 to 90 units high.
    return {Renderer::kWidth, std::clamp(Renderer::kWidth * 5 / 64, 50, 90)};
}

std::shared_ptr<BannerView> BannerView::Create(std::string_view unitId, AdSize size,
                                               AdPosition position) {
    (void)position;  // the bottom edge is the only place the simulation draws a banner
    return std::make_shared<BannerView>(TheNetwork().CreateBanner(unitId, size));
}
void BannerView::LoadAd(const AdRequest&) {
    TheNetwork().LoadBanner(m_state);
}
void BannerView::Show() {
    TheNetwork().ShowBanner(*m_state, true);
}
void BannerView::Hide() {
    TheNetwork().ShowBanner(*m_state, false);
}
void BannerView::Destroy() {
    TheNetwork().Destroy(m_state);
}
void BannerView::OnLoaded(std::function<void()> handler) {
    TheNetwork().Attach(*m_state, &BannerHandlers::loaded, std::move(handler));
}
void BannerView::OnFailedToLoad(std::function<void(const AdError&)> handler) {
    TheNetwork().Attach(*m_state, &BannerHandlers::failedToLoad, std::move(handler));
}
void BannerView::OnOpened(std::function<void()> handler) {
    TheNetwork().Attach(*m_state, &BannerHandlers::opened, std::move(handler));
}
void BannerView::OnClosed(std::function<void()> handler) {
    TheNetwork().Attach(*m_state, &BannerHandlers::closed, std::move(handler));
}

}  // namespace MainAds

namespace MainAdsSimulation {

KindSettings& Settings::Of(AdKind kind) {
    // The const overload makes the choice; casting const away is valid because this object is not
    // const here.
    return const_cast<KindSettings&>(static_cast<const Settings&>(*this).Of(kind));
}
const KindSettings& Settings::Of(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitial;
        case AdKind::Rewarded:
            return rewarded;
        case AdKind::RewardedInterstitial:
            return rewardedInterstitial;
        case AdKind::AppOpen:
            return appOpen;
        // Leaves the switch for the return below, which also serves a value outside the enum.
        case AdKind::Banner:
            break;
    }
    return banner;
}

void Configure(const Settings& settings) {
    TheNetwork().Configure(settings);
}
void ScriptLoads(AdKind kind, std::vector<bool> fills) {
    TheNetwork().ScriptLoads(kind, std::move(fills));
}
void ScriptShows(AdKind kind, std::vector<ShowOutcome> outcomes) {
    TheNetwork().ScriptShows(kind, std::move(outcomes));
}
void Advance(double now) {
    TheNetwork().Advance(now);
}
bool PausesAppOnIosBackground() {
    return TheNetwork().PausesOnIos();
}
// The unit last asked for, whether the load was filled, unfilled or refused; for banners, the one
// given at creation. Empty if there has been none since Configure.
std::string LastLoadedUnit(AdKind kind) {
    return TheNetwork().LastUnit(kind);
}

// An ad that reaches the screen adds to shown, and to completed if it is watched to the end; a
// refused or failed show adds to failed only.
ShowTally Tally(AdKind kind) {
    return TheNetwork().Tally(kind);
}

std::optional<AdKind> Showing() {
    return TheNetwork().Showing();
}
double ShowSecondsLeft() {
    return TheNetwork().ShowSecondsLeft();
}
void CloseShow() {
    TheNetwork().CloseShow();
}
void ClickShow() {
    TheNetwork().ClickShow();
}
std::optional<MainAds::AdSize> VisibleBanner() {
    return TheNetwork().VisibleBanner();
}
void ClickBanner() {
    TheNetwork().ClickBanner();
}

}  // namespace MainAdsSimulation
