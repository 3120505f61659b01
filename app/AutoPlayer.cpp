/*
 * Plays the game by pressing its real buttons, one decision a fixed step, and afterwards reports
 * whether the credit adds up. FixedUpdate waits while an ad is showing, then finds the lobby or
 * the table by its root object and hands over to AtLobby or AtTable; both answer an open message
 * box before anything else. The visit flags, step counts and m_leaving carry the player's
 * intentions from step to step. ReportGameRun compares the credit with the two ledgers and with
 * the settings file, using the static counts kept here and a GameRunEnd taken from the scene.
 */
#include "app/AutoPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "Assets/Plugins/GData.h"
#include "Assets/Scripts/Cs_MsgTip.h"
#include "Assets/Scripts/FrontLedger.h"
#include "Assets/Scripts/MyLobby.h"
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"

namespace {

/// A player takes a moment to read a message box before answering it, and to look at the
/// lobby before pressing anything there.
constexpr int kReadSteps = 25;
constexpr int kLookSteps = 50;
/// How long the player waits for a free-credit video to pay (a video plays for some seconds).
constexpr int kRewardWaitSteps = 2000;

// Either network's ad covers the game, so both are asked.
bool AdOnScreen() {
    return VideoAdsSimulation::IsShowing() || MainAdsSimulation::Showing().has_value();
}

// A null button counts as hidden, and so does an active one under an inactive parent.
bool Shown(const Button* button) {
    return button && button->GetGameObject().ActiveInHierarchy();
}

Button* ButtonOf(GameObject* object) {
    return object ? object->GetComponent<Button>() : nullptr;
}

void PrintTally(const char* kind, const ShowTally& tally) {
    std::printf("  %s shown %" PRIu64 ", watched to the end %" PRIu64 ", failed %" PRIu64 "\n",
                kind, tally.shown, tally.completed, tally.failed);
}

/// What each simulated network showed, kind by kind.
void PrintAdNetworks() {
    // Placements are printed as the tallies list them, while the main network's four kinds below
    // are a fixed list and appear even with nothing shown.
    std::printf("  video network:\n");
    for (const auto& [placement, tally] : VideoAdsSimulation::Tallies())
        PrintTally(("  " + placement).c_str(), tally);
    using MainAdsSimulation::AdKind;
    const std::pair<AdKind, const char*> kinds[] = {
        {AdKind::Interstitial, "  interstitial"},
        {AdKind::Rewarded, "  rewarded video"},
        {AdKind::RewardedInterstitial, "  rewarded interstitial"},
        {AdKind::AppOpen, "  app-open ad"}};
    std::printf("  main network:\n");
    for (const auto& [kind, name] : kinds) PrintTally(name, MainAdsSimulation::Tally(kind));
}

}  // namespace

void AutoPlayer::Awake() {
    // The counts are shared by the whole process, so a new player starts them again.
    LobbyVisits = TablesOpened = 0;
}

void AutoPlayer::FixedUpdate() {
    // Sampled once, at the first step at or after 60 s, and ahead of the ad check so that an ad on
    // screen cannot delay it.
    if (!m_sampled && GetScene().Time() >= 60) {
        m_sampled = true;
        ObjectsAtMinute = GetScene().ObjectCount();
        MemoryAtMinute = ResidentKilobytes();
    }
    // A player waits for an ad on screen to end before pressing anything behind it.
    if (AdOnScreen()) return;
    // Each branch clears the other screen's flag, so coming back counts as a new visit. With
    // neither screen present, as during loading, the player does nothing.
    if (MyLobby* lobby = FindLobby()) {
        m_atTable = false;
        AtLobby(*lobby);
    } else if (Cs_StartSpinUI* table = FindTable()) {
        m_inLobby = false;
        AtTable(*table);
    }
}

// On odd visits the player asks for a free-credit video before opening a table. For example, visit
// 1 asks at step 50 and sets the wait to step 2050; if the reward's message is answered at step
// 300, the wait drops to 300 and Play is pressed at step 301. On visit 2 the wait stays at -1 and
// Play is pressed at step 50. Steps do not count while an ad is on screen, so a long video does
// not use up the wait.
void AutoPlayer::AtLobby(MyLobby& lobby) {
    if (!m_inLobby) {
        m_inLobby = true;
        ++LobbyVisits;
        m_lobbySteps = 0;
        m_rewardWaitUntil = -1;
    }
    ++m_lobbySteps;
    if (lobby.MsgTip && lobby.MsgTip->ActiveSelf()) {
        // The reward's message (or the no-video one) ends the wait for the video.
        if (lobby.Cs_Tip && Answer(*lobby.Cs_Tip, false)) m_rewardWaitUntil = m_lobbySteps;
        return;
    }
    // With no box open the reading count starts again, so the next box gets its full reading time.
    m_boxSteps = 0;
    if (m_lobbySteps < kLookSteps) return;
    GameObject& menu = lobby.GetGameObject();
    if (m_rewardWaitUntil < 0 && LobbyVisits % 2 == 1) {
        m_rewardWaitUntil = m_lobbySteps + kRewardWaitSteps;
        Press(ButtonOf(menu.Find("UI/BtnFreeCoins")));
        return;
    }
    if (m_lobbySteps < m_rewardWaitUntil) return;
    Press(ButtonOf(menu.Find("UI/BtnPlay")));
    // A table that would not open leaves the player here: a look around before trying again,
    // with the free credits of this visit already taken or not due.
    m_lobbySteps = 0;
    // A wait that was used, such as 300, becomes 0: no longer negative, so this visit asks for no
    // second video, yet already over. An unused -1 stays -1.
    m_rewardWaitUntil = std::min(m_rewardWaitUntil, 0);
}

// Leaving is an intention kept in m_leaving until the next table visit, because the exit is
// confirmed in a message box some steps later. A negative LeaveAfter means that the player does
// not leave by itself.
void AutoPlayer::AtTable(Cs_StartSpinUI& table) {
    if (!m_atTable) {
        m_atTable = true;
        ++TablesOpened;
        m_tableSince = GetScene().Time();
        m_leaving = false;
    }
    if (table.Tip && table.Tip->ActiveSelf()) {
        if (table.Js_Tip) Answer(*table.Js_Tip, m_leaving);
        return;
    }
    m_boxSteps = 0;
    const std::string_view flow = Cs_StartSpinUI::Play_PA;
    // In these three states the player presses nothing and lets the table carry on.
    if (flow == "PA_GoLobby" || flow == "PA_GoLobby01" || flow == "ExitGame") return;
    // Time to go, or still meaning to: another message may have taken the question's place.
    if (m_leaving || (LeaveAfter >= 0 && GetScene().Time() - m_tableSince > LeaveAfter)) {
        m_leaving = true;
        // Called again in each later step that finds no box open, until the flow reaches one of
        // the states above.
        table.FUN_BTN_Exit();
        return;
    }
    // May be null, which Press accepts. A fixed Bet is reached by one press a step, so it has to
    // be a total that this button can arrive at. With a fixed Bet the random test below is cut
    // short and draws no number.
    Button* bet = table.MainGameObj ? ButtonOf(table.MainGameObj->Find("UI/BtnBet")) : nullptr;
    // A reward puts the table back to its lowest bet: the player sets its own again.
    if (Bet > 0 && Quor_Data::TotalBet != Bet) Press(bet);
    if (Shown(table.BTN_Spin)) Press(table.BTN_Spin);
    // Now and then a new bet: about once every 20 s.
    if (Bet == 0 && Random::Range(0, 1000) == 0) Press(bet);
}

// Returns false for the first 24 steps and true on the 25th, when it makes its choice. True means
// that the choice was made, not that a button took it: Press ignores a hidden or disabled one. If
// the box stays open, the count runs again from zero.
bool AutoPlayer::Answer(Cs_MsgTip& box, bool leaving) {
    if (++m_boxSteps < kReadSteps) return false;
    Button* go = ButtonOf(box.Btn_GO);
    Button* ok = ButtonOf(box.Btn_OK);
    Button* no = ButtonOf(box.Btn_NO);
    // Leave only when meaning to; take every video offer; acknowledge everything else.
    if (box.Go_Mode == "GoLobby") {
        // This test has to come before the one for a visible GO button, which would otherwise take
        // the player out of the table without meaning to leave.
        Press(leaving ? go : no);
    } else if (Shown(go)) {
        Press(go);
    } else if (Shown(ok)) {
        Press(ok);
    } else {
        Press(no);
    }
    m_boxSteps = 0;
    return true;
}

// Holds the player to what a person could press: a button that is visible and enabled.
void AutoPlayer::Press(Button* button) {
    if (Shown(button) && button->Interactable) button->OnClick();
}

// The root has the last part of the template's path, "Prefabs/GameMenu", as its name; if the
// template is renamed, the player no longer finds the lobby.
MyLobby* AutoPlayer::FindLobby() const {
    GameObject* root = GetScene().FindRoot("GameMenu");
    return root ? root->GetComponent<MyLobby>() : nullptr;
}

// The table's script sits on a child, not on the root, so each step of the path is checked for
// null.
Cs_StartSpinUI* AutoPlayer::FindTable() const {
    GameObject* root = GetScene().FindRoot("Play_PinQuor");
    GameObject* spawner = root ? root->Find("Board/Spawner") : nullptr;
    return spawner ? spawner->GetComponent<Cs_StartSpinUI>() : nullptr;
}

void AutoPlayer::Register(ComponentRegistry& registry) {
    registry.Register<AutoPlayer>("AutoPlayer")
        .Field("LeaveAfter", &AutoPlayer::LeaveAfter)
        .Field("Bet", &AutoPlayer::Bet);
}

// The second number in Linux's statm is the resident size in pages. With 4096-byte pages, 2500
// pages give 2500 * 4 = 10000 KiB. A file that cannot be opened or read gives 0.
long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Copies the figures out, so that the report itself needs no scene.
GameRunEnd GameRunEnd::Of(const Scene& scene) {
    return {scene.Time(), scene.FixedStepCount(), scene.ObjectCount(), ResidentKilobytes()};
}

// What the credit should be by the books. With launch 40, front payments of 12960 (a refill of
// 9960 and a reward of 3000), bets of 800 and table payments of 200, it is 12400.
int64_t BookedCredit() {
    return FrontLedger::LaunchCredit + FrontLedger::Payments() - TableLedger::Bets +
           TableLedger::Payments();
}

bool ReportGameRun(const GameRunEnd& end) {
    const int64_t credit = GsData::MyCoins;
    const int64_t launch = FrontLedger::LaunchCredit;
    const int64_t expected = BookedCredit();
    // What a restart would find, not what this process believes it wrote.
    const std::string& file = SettingsStore::Current().File();
    // Holds either the stored credit or the reason why there is none. Without a settings file the
    // read is skipped, this text is the reason given, and the report returns false.
    std::string stored = "nothing (the settings are kept in memory only)";
    const bool read =
        !file.empty() && SettingsStore::ReadFromFile(file, StoredKeys::Credit, stored);
    std::printf("Game run: %.2f s of game time, %" PRIu64 " fixed steps; lobby visits %" PRId64
                ", tables opened %" PRId64 "\n",
                end.seconds, end.steps, AutoPlayer::LobbyVisits, AutoPlayer::TablesOpened);
    std::printf("  credit at launch %" PRId64 ", refills %" PRId64 " (%" PRId64 ")\n", launch,
                FrontLedger::RefillsPaid, FrontLedger::Refills);
    std::printf("  lobby rewards %" PRId64 " (%" PRId64 "): %" PRId64
                " through the main network, %" PRId64 " through the video network\n",
                FrontLedger::RewardsPaid, FrontLedger::Rewards, FrontLedger::MainRewardsPaid,
                FrontLedger::RewardsPaid - FrontLedger::MainRewardsPaid);
    std::printf(
        "  balls fired %" PRId64 " (bets %" PRId64
        ")\n"
        "  spins played %" PRId64 ", winning %" PRId64 " (wins %" PRId64
        ")\n"
        "  coin boxes paid %" PRId64 " (%" PRId64
        ")\n"
        "  missions %" PRId64 " (%" PRId64 "), table rewards %" PRId64 " (%" PRId64
        "): %" PRId64 " through the main network, %" PRId64
        " through the video network's flag\n"
        "  credit at end %" PRId64 ", in the settings file %s\n",
        TableLedger::BallsFired, TableLedger::Bets, TableLedger::SpinsPlayed,
        TableLedger::WinningSpins, TableLedger::Wins, TableLedger::CoinBoxesPaid,
        TableLedger::CoinBoxes, TableLedger::MissionsPaid, TableLedger::Missions,
        TableLedger::RewardsPaid, TableLedger::Rewards, TableLedger::MainRewardsPaid,
        TableLedger::RewardsPaid - TableLedger::MainRewardsPaid, credit,
        read ? stored.c_str() : "unreadable");
    // A run shorter than a minute has nothing to compare its end with.
    if (end.seconds >= 60) {
        std::printf("  objects %zu after a minute, %zu at the end; memory %ld KiB after a minute, "
                    "%ld at the end\n",
                    AutoPlayer::ObjectsAtMinute, end.objects, AutoPlayer::MemoryAtMinute,
                    end.memoryKiB);
    } else {
        std::printf("  objects %zu at the end; memory %ld KiB at the end (the run was shorter "
                    "than a minute)\n",
                    end.objects, end.memoryKiB);
    }
    PrintAdNetworks();
    // The two checks are independent, so a run that fails both prints both messages.
    bool balanced = true;
    if (credit != expected) {
        std::printf("NOT BALANCED: launch + refills + payments - bets = %" PRId64
                    ", but the credit is %" PRId64 "\n",
                    expected, credit);
        balanced = false;
    }
    if (!read) {
        std::printf("NOT STORED: the settings file '%s' does not hold the credit: %s\n",
                    file.c_str(), stored.c_str());
        balanced = false;
    } else if (stored != std::to_string(credit)) {
        // Compared as text, so the file has to hold exactly the decimal form of the credit.
        std::printf("NOT STORED: the settings file '%s' holds %s as the credit, not %" PRId64
                    "\n",
                    file.c_str(), stored.c_str(), credit);
        balanced = false;
    }
    if (balanced)
        std::printf("Balanced: launch + refills + payments - bets = end credit = the credit in "
                    "'%s'\n",
                    file.c_str());
    return balanced;
}
