/*
 * Checks the ad API against its simulated network: start-up, loads, shows, banners, app-state
 * notices and events raised on another thread. A typical test fills in Settings, starts the
 * network, may queue scripted outcomes, then runs simulated seconds and compares the text the
 * handlers recorded. Events() empties that record, so a comparison also proves that nothing else
 * came in between. Timed checks stop just before and just after a due moment, such as 0.9 and 1.1
 * seconds around a load of one second. The parameterised suites repeat the same steps for
 * different kinds of ad and outcomes.
 */
#include "platform/ads/MainAds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/ads/MainAdsSimulation.h"
#include "support/MainAdsFixture.h"

namespace {

using namespace MainAdsTesting;
using MainAds::AppState;
using MainAds::BannerView;
using MainAdsSimulation::EventThread;
using MainAdsSimulation::Settings;
using MainAdsSimulation::ShowOutcome;

constexpr const char* kOpened = "opened\nimpression\npaid 1500 USD\n";

class MainAdsTest : public MainAdsFixture {};

TEST_F(MainAdsTest, InitialisationCompletesOnceAndOnlyTheFirstCallIsAnswered) {
    Start();
    // A second call gets no answer: its callback would leave the line "again", and two seconds
    // give it time to come.
    MainAds::Initialize([this](const MainAds::InitializationStatus&) { Record("again"); });
    Run(2);
    EXPECT_EQ(initialisations, 1);
    EXPECT_EQ(Events(), "");
}

TEST_F(MainAdsTest, LoadsFailBeforeInitialisationAndForAMalformedUnit) {
    MainAdsSimulation::Configure({});
    // Built by hand instead of through Start(), because the first load has to come before
    // Initialize.
    scene.CreateObject("Ads").AddComponent<MainAdsDriver>();
    EXPECT_EQ(Load(kKinds[0], kKinds[0].unit, 0.1), nullptr);
    EXPECT_EQ(Events(), "failed to load: The network is not initialised.\n");
    MainAds::Initialize(nullptr);
    Run(0.6);
    // Each unit breaks the form in one place: a nine-digit second number instead of ten, a
    // fifteen-digit first number instead of sixteen, a wrong prefix, a hyphen for the slash, and a
    // letter among the digits. The refusal arrives within 0.1 seconds, so it does not wait for the
    // load time.
    for (std::string_view unit :
         {"ma-app-pub-7305118462290731/417203956", "ma-app-pub-730511846229073/4172039568",
          "xx-app-pub-7305118462290731/4172039568", "ma-app-pub-7305118462290731-4172039568",
          "ma-app-pub-73051184622907x1/4172039568"}) {
        EXPECT_EQ(Load(kKinds[0], unit, 0.1), nullptr);
        EXPECT_EQ(Events(), "failed to load: Invalid unit id: " + std::string(unit) + ".\n");
    }
}

TEST_F(MainAdsTest, TheRecordedSwitchAndTheFullWidthBannerSize) {
    Start();
    EXPECT_FALSE(MainAdsSimulation::PausesAppOnIosBackground());
    MainAds::SetiOSAppPauseOnBackground(true);
    EXPECT_TRUE(MainAdsSimulation::PausesAppOnIosBackground());
    const MainAds::AdSize size = MainAds::AnchoredAdaptiveBannerFullWidth();
    EXPECT_EQ(size.Width, 640);
    EXPECT_EQ(size.Height, 50);
}

TEST_F(MainAdsTest, AnActionForTheMainThreadRunsInTheNextFrameTick) {
    Start();
    const auto main = std::this_thread::get_id();
    // The join makes the action certain to be queued before the empty record is checked; the frame
    // after that runs it. The references it captures stay valid because that frame runs inside
    // this test.
    std::thread([&] {
        MainAds::RunOnMainThread([&] {
            Record(std::this_thread::get_id() == main ? "on the main thread" : "elsewhere");
        });
    }).join();
    EXPECT_EQ(Events(), "");
    loop.RunSteps(1);
    EXPECT_EQ(Events(), "on the main thread\n");
}

// ---- Loads of each full-screen kind ----

struct LoadCase {
    const char* name;
    // Share of loads that find an ad once the script is used up: 1 for each load, 0 for none.
    double fill;
    // Outcomes taken one per load, ahead of fill.
    std::vector<bool> script;
    /// Whether each of four loads in a row finds an ad.
    std::vector<bool> found;
    friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }
};

// ScriptFirst shows both sources: its script gives true, false, true, and the fourth load falls
// back to a fill of 0, hence false. ScriptedNoFill is the reverse, one scripted miss and then a
// fill of 1.
const LoadCase kLoadCases[] = {
    {"Fills", 1, {}, {true, true, true, true}},
    {"NoFill", 0, {}, {false, false, false, false}},
    {"ScriptFirst", 0, {true, false, true}, {true, false, true, false}},
    {"ScriptedNoFill", 1, {false}, {false, true, true, true}},
};

class MainAdsLoadTest : public MainAdsFixture,
                        public ::testing::WithParamInterface<std::tuple<Kind, LoadCase>> {};

TEST_P(MainAdsLoadTest, FillsAsSetAndScripted) {
    const auto& [kind, c] = GetParam();
    Settings settings;
    settings.Of(kind.kind).fill = c.fill;
    settings.Of(kind.kind).loadSeconds = 2;
    Start(settings);
    MainAdsSimulation::ScriptLoads(kind.kind, c.script);
    // Another kind's script is its own.
    MainAdsSimulation::ScriptLoads(
        kind.kind == AdKind::Interstitial ? AdKind::Rewarded : AdKind::Interstitial,
        {false, false, false, false});
    // Each load waits 2.1 seconds against a load time of 2. If the scripts were shared, the four
    // misses queued for the other kind would run into these loads and fail the Fills case.
    for (bool found : c.found) {
        EXPECT_EQ(Load(kind, kind.unit, 2.1) != nullptr, found);
        EXPECT_EQ(Events(), found ? "" : "failed to load: No fill.\n");
    }
}

TEST_P(MainAdsLoadTest, TheCallbackComesOnceAfterTheLoadTime) {
    const auto& [kind, c] = GetParam();
    Settings settings;
    settings.Of(kind.kind).fill = c.fill;
    Start(settings);
    MainAdsSimulation::ScriptLoads(kind.kind, c.script);
    // Calls the kind's own load function, not the Load helper, so that both callback arguments are
    // recorded and a second call would add a second line. Exactly one of ad and error is expected
    // to be set.
    kind.load(kind.unit, [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        Record(std::string(ad ? "ad" : "no ad") +
               (error ? ", error " + std::to_string(error->GetCode()) : ", no error"));
    });
    Run(0.9);
    EXPECT_EQ(Events(), "");
    Run(0.2);
    EXPECT_EQ(Events(), c.found[0] ? "ad, no error\n" : "no ad, error 3\n");
    Run(3);
    EXPECT_EQ(Events(), "");
}

TEST_P(MainAdsLoadTest, ALoadedAdCarriesItsResponseInfo) {
    const auto& [kind, c] = GetParam();
    Settings settings;
    settings.Of(kind.kind).fill = c.fill;
    Start(settings);
    MainAdsSimulation::ScriptLoads(kind.kind, c.script);
    const std::shared_ptr<FullScreenAd> ad = Load(kind);
    ASSERT_EQ(ad != nullptr, c.found[0]);
    if (!ad) return;
    // The 1 is expected in each case that fills, so the numbering has to start afresh with each
    // test.
    EXPECT_EQ(ad->GetResponseInfo(), "response 1 for " + std::string(kind.unit));
    EXPECT_TRUE(ad->CanShowAd());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MainAdsLoadTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kLoadCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// ---- Shows of each full-screen kind ----

struct ShowCase {
    const char* name;
    ShowOutcome outcome;
    bool scripted;  // the outcome comes from the script, the settings saying Watched
    const char* atOnce;
    /// Seconds until the ad leaves the screen on its own (0: it never opened).
    double endsAfter;
    // Counts only for kinds with rewarded set; the others close without a reward even when
    // watched.
    bool rewardPaid;
    friend void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }
};

// The times match the settings of EventsInOrder: 4 is its showSeconds and 1 its closeEarlySeconds.
// The scripted rows expect the same as their plain partners.
const ShowCase kShowCases[] = {
    {"Watched", ShowOutcome::Watched, false, kOpened, 4, true},
    {"ClosedEarly", ShowOutcome::ClosedEarly, false, kOpened, 1, false},
    {"ScriptedClosedEarly", ShowOutcome::ClosedEarly, true, kOpened, 1, false},
    {"FailedToOpen", ShowOutcome::FailedToOpen, false,
     "failed to open: Code: 3, Domain: MainAds, Message: The ad failed to open.\n", 0, false},
    {"ScriptedFailedToOpen", ShowOutcome::FailedToOpen, true,
     "failed to open: Code: 3, Domain: MainAds, Message: The ad failed to open.\n", 0, false},
};

class MainAdsShowTest : public MainAdsFixture,
                        public ::testing::WithParamInterface<std::tuple<Kind, ShowCase>> {};

TEST_P(MainAdsShowTest, EventsInOrder) {
    const auto& [kind, c] = GetParam();
    Settings settings;
    settings.Of(kind.kind).showSeconds = 4;
    settings.Of(kind.kind).closeEarlySeconds = 1;
    if (!c.scripted) settings.Of(kind.kind).outcome = c.outcome;
    Start(settings);
    if (c.scripted) MainAdsSimulation::ScriptShows(kind.kind, {c.outcome});
    const std::shared_ptr<FullScreenAd> ad = LoadAndShow(kind);
    ASSERT_NE(ad, nullptr);
    // Showing uses the ad up at once, before any frame has run and also when it then fails to
    // open.
    EXPECT_FALSE(ad->CanShowAd());
    Run(0.1);
    EXPECT_EQ(Events(), c.atOnce);
    if (c.endsAfter == 0) {
        EXPECT_EQ(MainAdsSimulation::Showing(), std::nullopt);
        Run(5);
        EXPECT_EQ(Events(), "");
        return;
    }
    EXPECT_EQ(MainAdsSimulation::Showing(), kind.kind);
    // With the 0.1 seconds already run, this stops 0.1 before the end: 0.1 + 3.8 = 3.9 of 4. The
    // next 0.2 reach 4.1, past it.
    Run(c.endsAfter - 0.2);
    EXPECT_EQ(Events(), "");
    Run(0.2);
    EXPECT_EQ(Events(),
              std::string(kind.rewarded && c.rewardPaid ? "reward coins 10\n" : "") + "closed\n");
    EXPECT_EQ(MainAdsSimulation::Showing(), std::nullopt);
}

TEST_P(MainAdsShowTest, TheScriptRunsOutIntoTheSettings) {
    const auto& [kind, c] = GetParam();
    Settings settings;
    settings.Of(kind.kind).showSeconds = 0.5;
    Start(settings);
    MainAdsSimulation::ScriptShows(kind.kind, {c.outcome});
    // The first show takes the scripted outcome and the second the setting, which opens normally.
    // Each pass runs 1.2 seconds in all, enough for the ad to leave the screen, as the next one
    // would be refused otherwise.
    for (const char* expected : {c.atOnce, kOpened}) {
        ASSERT_NE(LoadAndShow(kind), nullptr);
        Run(0.1);
        EXPECT_EQ(Events(), expected);
        Run(1.1);
        Events();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MainAdsShowTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kShowCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

class MainAdsKindTest : public MainAdsFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(MainAdsKindTest, AnAdIsShownOnceAndOnlyOneAtATime) {
    const Kind& kind = GetParam();
    Start();
    const std::shared_ptr<FullScreenAd> first = Load(kind), second = Load(kind);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Watch(*first);
    Watch(*second);
    Show(kind, *first);
    Run(0.1);
    EXPECT_EQ(Events(), kOpened);
    Show(kind, *second);
    Run(0.1);
    EXPECT_EQ(Events(),
              "failed to open: Code: 2, Domain: MainAds, Message: Another full-screen ad is "
              "showing.\n");
    EXPECT_TRUE(second->CanShowAd());  // it never opened: it may be shown later
    // The first is still on screen, yet the answer is code 1 and not 2: having been shown already
    // is judged ahead of another ad showing.
    Show(kind, *first);
    Run(0.1);
    EXPECT_EQ(Events(),
              "failed to open: Code: 1, Domain: MainAds, Message: The ad has already been "
              "shown.\n");
}

TEST_P(MainAdsKindTest, TheClickOnTheAdOnScreenIsReported) {
    const Kind& kind = GetParam();
    Start();
    const std::shared_ptr<FullScreenAd> ad = LoadAndShow(kind);
    ASSERT_NE(ad, nullptr);
    Run(0.1);
    Events();
    MainAdsSimulation::ClickShow();
    Run(0.1);
    EXPECT_EQ(Events(), "clicked\n");
}

TEST_P(MainAdsKindTest, ClosedByThePlayerBeforeTheEndPaysNoReward) {
    const Kind& kind = GetParam();
    Start();
    const std::shared_ptr<FullScreenAd> ad = LoadAndShow(kind);
    ASSERT_NE(ad, nullptr);
    Run(4.5);  // of 5 seconds
    EXPECT_NEAR(MainAdsSimulation::ShowSecondsLeft(), 0.5, 0.05);
    Events();
    // Closing half a second early leaves out the reward, also for kinds that pay one.
    MainAdsSimulation::CloseShow();
    Run(0.1);
    EXPECT_EQ(Events(), "closed\n");
}

TEST_P(MainAdsKindTest, ADestroyedAdRaisesNothingMore) {
    const Kind& kind = GetParam();
    Start();
    const std::shared_ptr<FullScreenAd> ad = LoadAndShow(kind);
    ASSERT_NE(ad, nullptr);
    ad->Destroy();  // its opening events were due
    // Longer than the default show time of 5 seconds, so the opening, reward and closing would all
    // have come by now.
    Run(6);
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(MainAdsSimulation::Showing(), std::nullopt);
    EXPECT_FALSE(ad->CanShowAd());
    const std::shared_ptr<FullScreenAd> unshown = Load(kind);
    ASSERT_NE(unshown, nullptr);
    unshown->Destroy();
    EXPECT_FALSE(unshown->CanShowAd());
    // Handlers are attached after the destruction, and a show then gives not even the failure
    // event that an already shown ad gets.
    Watch(*unshown);
    Show(kind, *unshown);
    Run(6);
    EXPECT_EQ(Events(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, MainAdsKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The banner ----

struct BannerCase {
    const char* name;
    double fill;
    std::vector<bool> script;
    bool hidden;
    const char* events;
    bool visible;
    friend void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.name; }
};

// FillsHidden separates the two results: the load is still reported, while no banner is visible.
const BannerCase kBannerCases[] = {
    {"Fills", 1, {}, false, "loaded\n", true},
    {"FillsHidden", 1, {}, true, "loaded\n", false},
    {"NoFill", 0, {}, false, "failed to load: No fill.\n", false},
    {"ScriptedNoFill", 1, {false}, false, "failed to load: No fill.\n", false},
    {"ScriptedFill", 0, {true}, false, "loaded\n", true},
};

class MainAdsBannerTest : public MainAdsFixture,
                          public ::testing::WithParamInterface<BannerCase> {};

TEST_P(MainAdsBannerTest, VisibleOnceLoadedUnlessHidden) {
    const BannerCase& c = GetParam();
    Settings settings;
    settings.banner.fill = c.fill;
    Start(settings);
    MainAdsSimulation::ScriptLoads(AdKind::Banner, c.script);
    const auto banner = CreateBanner();
    if (c.hidden) banner->Hide();
    banner->LoadAd({});
    Run(0.9);
    EXPECT_EQ(MainAdsSimulation::VisibleBanner().has_value(), false);
    EXPECT_EQ(Events(), "");
    Run(0.2);
    EXPECT_EQ(Events(), c.events);
    const std::optional<MainAds::AdSize> visible = MainAdsSimulation::VisibleBanner();
    ASSERT_EQ(visible.has_value(), c.visible);
    if (visible) {
        EXPECT_EQ(visible->Width, 640);
        EXPECT_EQ(visible->Height, 50);
    }
    banner->Destroy();
    EXPECT_FALSE(MainAdsSimulation::VisibleBanner().has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, MainAdsBannerTest, ::testing::ValuesIn(kBannerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainAdsTest, ABannerHidesShowsAndOpensItsLandingPage) {
    Settings settings;
    // For a banner this is the time its landing page stays open, from opened to closed.
    settings.banner.showSeconds = 2;
    Start(settings);
    const auto banner = CreateBanner();
    banner->LoadAd({});
    Run(1.1);
    EXPECT_EQ(Events(), "loaded\n");
    banner->Hide();
    EXPECT_FALSE(MainAdsSimulation::VisibleBanner().has_value());
    MainAdsSimulation::ClickBanner();  // nothing to press
    banner->Show();
    EXPECT_TRUE(MainAdsSimulation::VisibleBanner().has_value());
    // A failed reload keeps the ad it shows.
    MainAdsSimulation::ScriptLoads(AdKind::Banner, {false});
    banner->LoadAd({});
    Run(1.1);
    // No opened event precedes this, which proves that the click on the hidden banner did nothing.
    EXPECT_EQ(Events(), "failed to load: No fill.\n");
    EXPECT_TRUE(MainAdsSimulation::VisibleBanner().has_value());
    MainAdsSimulation::ClickBanner();
    Run(0.1);
    EXPECT_EQ(Events(), "opened\n");
    Run(2);
    EXPECT_EQ(Events(), "closed\n");
    // The click's opened event is still due when the banner is destroyed, and it must not come; a
    // later load is ignored as well.
    MainAdsSimulation::ClickBanner();
    banner->Destroy();
    Run(3);
    EXPECT_EQ(Events(), "");
    banner->LoadAd({});
    Run(2);
    EXPECT_EQ(Events(), "");
    EXPECT_FALSE(MainAdsSimulation::VisibleBanner().has_value());
}

TEST_F(MainAdsTest, ABannerWithAMalformedUnitFailsAtOnce) {
    Start();
    const auto banner = CreateBanner("banner");
    banner->LoadAd({});
    loop.RunSteps(1);
    EXPECT_EQ(Events(), "failed to load: Invalid unit id: banner.\n");
    banner->Destroy();
}

// ---- The app-state notifier ----

class AppStateTest : public ::testing::Test {
protected:
    // Handlers hold this, so they go before the fixture does, and before the reset below can call
    // them. Some were already unsubscribed by their test, which Unsubscribe has to accept. The
    // state outlives a test, so it is put back to the foreground for the next one.
    ~AppStateTest() override {
        for (auto s : subscriptions) MainAds::AppStateEventNotifier::Unsubscribe(s);
        MainAdsSimulation::ChangeAppState(AppState::Foreground);
    }
    void Subscribe(const char* who) {
        // who is kept as a pointer and must outlive the subscription, as string literals do.
        subscriptions.push_back(MainAds::AppStateEventNotifier::Subscribe([this, who](AppState s) {
            told +=
                std::string(who) + (s == AppState::Background ? " background\n" : " foreground\n");
        }));
    }
    std::vector<MainAds::AppStateEventNotifier::Subscription> subscriptions;
    std::string told;
};

struct AppStateCase {
    const char* name;
    std::vector<AppState> changes;
    const char* told;
    friend void PrintTo(const AppStateCase& c, std::ostream* out) { *out << c.name; }
};

class AppStateChangeTest : public AppStateTest,
                           public ::testing::WithParamInterface<AppStateCase> {};

TEST_P(AppStateChangeTest, EachChangeIsToldOnce) {
    const AppStateCase& c = GetParam();
    Subscribe("a");
    for (AppState state : c.changes) MainAdsSimulation::ChangeAppState(state);
    EXPECT_EQ(told, c.told);
}

// The sequences count on a start in the foreground. Five changes in the last one make three lines,
// since the repeated background and foreground are no change.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AppStateChangeTest,
    ::testing::Values(AppStateCase{"StaysInTheForeground", {AppState::Foreground}, ""},
                      AppStateCase{"AwayAndBack",
                                   {AppState::Background, AppState::Foreground},
                                   "a background\na foreground\n"},
                      AppStateCase{
                          "RepeatsAreNoChange",
                          {AppState::Background, AppState::Background, AppState::Foreground,
                           AppState::Foreground, AppState::Background},
                          "a background\na foreground\na background\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateTest, UnsubscribedHandlersAreToldNothing) {
    Subscribe("a");
    Subscribe("b");
    MainAdsSimulation::ChangeAppState(AppState::Background);
    MainAds::AppStateEventNotifier::Unsubscribe(subscriptions[0]);
    MainAdsSimulation::ChangeAppState(AppState::Foreground);
    EXPECT_EQ(told, "a background\nb background\nb foreground\n");
}

TEST_F(AppStateTest, AHandlerMayUnsubscribeItselfAndTheOnesAfterIt) {
    Subscribe("a");
    // Captured by reference, since the value is known only after Subscribe returns. The handler
    // must unsubscribe itself during the test: it is not in subscriptions, and it refers to this
    // local.
    MainAds::AppStateEventNotifier::Subscription self = 0;
    self = MainAds::AppStateEventNotifier::Subscribe([&](AppState) {
        told += "b unsubscribes itself and c\n";
        MainAds::AppStateEventNotifier::Unsubscribe(self);
        // Index 1 is c, as b is not in the list. c was due later in the same round and is told
        // nothing, neither now nor at the next change.
        MainAds::AppStateEventNotifier::Unsubscribe(subscriptions[1]);
    });
    Subscribe("c");
    MainAdsSimulation::ChangeAppState(AppState::Background);
    MainAdsSimulation::ChangeAppState(AppState::Foreground);
    EXPECT_EQ(told, "a background\nb unsubscribes itself and c\na foreground\n");
}

// ---- Every kind with its events on the network's thread ----

// The network raises load callbacks and ad events on its own thread while the main thread runs
// the frames, shows the ads and polls what the handlers wrote, as a game does; the
// ThreadSanitizer build runs this test.
TEST_F(MainAdsTest, EveryKindWorksWithEventsOnTheNetworkThread) {
    Settings settings;
    settings.initializationThread = EventThread::Network;
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                        AdKind::AppOpen, AdKind::Banner}) {
        auto& k = settings.Of(kind);
        k.loadSeconds = 0.05;
        k.showSeconds = 0.1;
        k.closeEarlySeconds = 0.04;
        k.thread = EventThread::Network;
    }
    settings.rewarded.outcome = ShowOutcome::ClosedEarly;
    // About half of these loads find nothing, which exercises the retry after an empty load.
    settings.appOpen.fill = 0.5;
    Start(settings);

    struct Slot {
        // Guards ad and loading. The counters are atomic instead, because handlers raise them on
        // the network's thread while the loop reads them.
        std::mutex mutex;
        std::shared_ptr<FullScreenAd> ad;  // loaded, not yet shown
        bool loading = false;
        std::atomic<int> closed = 0, rewards = 0, paid = 0;
    };
    Slot slots[4];
    std::atomic<int> onMainThread = 0, elsewhere = 0;
    const auto main = std::this_thread::get_id();
    // The caller holds the slot's mutex, as loading is written here. The action queued below takes
    // that mutex itself, so it must run later and not inside this call; std::mutex cannot be
    // locked twice by one thread.
    auto loadInto = [&](const Kind& kind, Slot* slot) {
        slot->loading = true;
        kind.load(kind.unit, [&, slot](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
            if (ad) {
                // Attached on the network's thread, as a game's load callback does.
                ad->OnPaid([slot](const MainAds::AdValue& v) { slot->paid += v.Value > 0; });
                // Holds a raw pointer, because an ad whose handler owned it would keep itself
                // alive. The vector shown keeps the ad alive for it.
                ad->OnClosed([slot, raw = ad.get()] {
                    ++slot->closed;
                    raw->Destroy();  // from inside its own event
                });
            }
            // Hands the result to the main thread. After a load without an ad, ad is null and
            // loading false, so a later frame starts another.
            MainAds::RunOnMainThread([&, slot, ad] {
                (std::this_thread::get_id() == main ? onMainThread : elsewhere)++;
                std::lock_guard lock(slot->mutex);
                slot->ad = ad;
                slot->loading = false;
            });
        });
    };

    std::atomic<int> bannerLoads = 0, bannerClosed = 0;
    int bannerClicks = 0;
    auto banner =
        BannerView::Create(MainAds::kTestBannerUnit,
                           MainAds::AnchoredAdaptiveBannerFullWidth(), MainAds::AdPosition::Bottom);
    banner->OnLoaded([&] { ++bannerLoads; });
    banner->OnClosed([&] { ++bannerClosed; });
    banner->LoadAd({});

    std::vector<std::shared_ptr<FullScreenAd>> shown;
    auto done = [&] {
        for (Slot& slot : slots)
            if (slot.closed < 5) return false;
        return bannerClosed >= 5;
    };
    // The frame limit turns a kind that gets stuck into failed checks below instead of an endless
    // loop; the short sleep leaves the network's thread time to work.
    for (int frame = 0; frame < 200000 && !done(); ++frame) {
        loop.RunSteps(1);
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        // Each kind in turn has the first chance to show, so that none waits on the others.
        for (size_t n = 0; n < 4; ++n) {
            // In frame 5 the order is 1, 2, 3, 0.
            const size_t i = (frame + n) % 4;
            Slot& slot = slots[i];
            std::shared_ptr<FullScreenAd> ad;
            {
                std::lock_guard lock(slot.mutex);
                if (!slot.ad && !slot.loading) loadInto(kKinds[i], &slot);
                // An ad stays in its slot while another is on screen, since showing it then would
                // only fail.
                if (!slot.ad || MainAdsSimulation::Showing()) continue;
                ad = std::exchange(slot.ad, nullptr);
            }
            kKinds[i].show(*ad, [&slot](const MainAds::Reward&) { ++slot.rewards; });
            shown.push_back(ad);
        }
        // One click for each finished load: after the first, loads is 1 and clicks 0; the next
        // click waits until the reload makes it 2.
        if (MainAdsSimulation::VisibleBanner() && bannerLoads > bannerClicks) {
            ++bannerClicks;
            MainAdsSimulation::ClickBanner();
            banner->LoadAd({});
        }
    }
    banner->Destroy();
    for (const Slot& slot : slots) EXPECT_GE(slot.closed, 5);
    EXPECT_EQ(slots[0].rewards, 0);  // an interstitial pays none
    EXPECT_EQ(slots[1].rewards, 0);  // closed early every time
    // Watched to the end every time; the one on screen as the loop ended may have paid.
    EXPECT_GE(slots[2].rewards, slots[2].closed);
    EXPECT_LE(slots[2].rewards, slots[2].closed + 1);
    // Paid comes at the opening, so it may be one ahead of closed: 5 closings allow 5 or 6.
    EXPECT_GE(slots[3].paid, slots[3].closed);
    EXPECT_LE(slots[3].paid, slots[3].closed + 1);
    EXPECT_GE(bannerClosed, 5);
    // Twenty closings, five for each of four kinds, already take twenty hand-overs.
    EXPECT_GT(onMainThread, 20);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
