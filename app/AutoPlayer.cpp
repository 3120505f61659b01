#include "app/AutoPlayer.h"

#include <unistd.h>
#include <cinttypes>

#include <cstdio>
#include <string>

#include "Assets/Plugins/GData.h"
#include "Assets/Scripts/Cs_MsgTip.h"
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"

namespace {

/// A player takes a moment to read a message box before answering it.
constexpr int kReadSteps = 25;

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

void AutoPlayer::FixedUpdate() {
    if (!m_sampled && GetScene().Time() >= 60) {
        m_sampled = true;
        ObjectsAtMinute = GetScene().ObjectCount();
        MemoryAtMinute = ResidentKilobytes();
    }
    Cs_StartSpinUI* table = FindTable();
    if (!table) return;
    if (table->Tip && table->Tip->ActiveSelf()) {
        AnswerMessageBox(*table);
        return;
    }
    m_boxSteps = 0;
    if (m_leaving) return;
    if (LeaveAfter >= 0 && GetScene().Time() > LeaveAfter) {
        m_leaving = true;
        table->FUN_BTN_Exit();
        return;
    }
    if (Shown(table->BTN_Spin)) Press(table->BTN_Spin);
    // Now and then a new bet: about once every 20 s.
    if (Random::Range(0, 1000) == 0 && table->MainGameObj)
        Press(ButtonOf(table->MainGameObj->Find("UI/BtnBet")));
}

void AutoPlayer::AnswerMessageBox(Cs_StartSpinUI& table) {
    if (++m_boxSteps < kReadSteps || !table.Js_Tip) return;
    Cs_MsgTip& box = *table.Js_Tip;
    Button* go = ButtonOf(box.Btn_GO);
    Button* ok = ButtonOf(box.Btn_OK);
    Button* no = ButtonOf(box.Btn_NO);
    // Leave only when meaning to; take every video offer; acknowledge everything else.
    if (box.Go_Mode == "GoLobby") {
        Press(m_leaving ? go : no);
    } else if (Shown(go)) {
        Press(go);
    } else if (Shown(ok)) {
        Press(ok);
    } else {
        Press(no);
    }
    m_boxSteps = 0;
}

void AutoPlayer::Press(Button* button) {
    if (Shown(button) && button->Interactable) button->OnClick();
}

Cs_StartSpinUI* AutoPlayer::FindTable() const {
    GameObject* root = GetScene().FindRoot("Play_PinQuor");
    GameObject* spawner = root ? root->Find("Board/Spawner") : nullptr;
    return spawner ? spawner->GetComponent<Cs_StartSpinUI>() : nullptr;
}

void AutoPlayer::Register(ComponentRegistry& registry) {
    registry.Register<AutoPlayer>("AutoPlayer").Field("LeaveAfter", &AutoPlayer::LeaveAfter);
}

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TableRunEnd TableRunEnd::Of(const Scene& scene, int64_t startCredit) {
    return {scene.Time(), scene.FixedStepCount(), scene.ObjectCount(), ResidentKilobytes(),
            startCredit};
}

bool ReportTableRun(const TableRunEnd& end) {
    const int64_t credit = GsData::MyCoins;
    const int64_t expected = end.startCredit - TableLedger::Bets + TableLedger::Payments();
    // What a restart would find, not what this process believes it wrote.
    const std::string& file = SettingsStore::Current().File();
    std::string stored = "nothing (the settings are kept in memory only)";
    const bool read =
        !file.empty() && SettingsStore::ReadFromFile(file, StoredKeys::Credit, stored);
    std::printf(
        "Table run: %.2f s of game time, %" PRIu64
        " fixed steps\n"
        "  balls fired %" PRId64 " (bets %" PRId64
        ")\n"
        "  spins played %" PRId64 ", winning %" PRId64 " (wins %" PRId64
        ")\n"
        "  coin boxes paid %" PRId64 " (%" PRId64
        ")\n"
        "  missions %" PRId64 " (%" PRId64 "), rewards %" PRId64 " (%" PRId64
        "): %" PRId64 " through the main network, %" PRId64
        " through the video network's flag\n"
        "  credit at start %" PRId64 ", at end %" PRId64
        ", in the settings file %s\n",
        end.seconds, end.steps, TableLedger::BallsFired, TableLedger::Bets,
        TableLedger::SpinsPlayed, TableLedger::WinningSpins, TableLedger::Wins,
        TableLedger::CoinBoxesPaid, TableLedger::CoinBoxes, TableLedger::MissionsPaid,
        TableLedger::Missions, TableLedger::RewardsPaid, TableLedger::Rewards,
        TableLedger::MainRewardsPaid, TableLedger::RewardsPaid - TableLedger::MainRewardsPaid,
        end.startCredit,
        credit, read ? stored.c_str() : "unreadable");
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
    bool balanced = true;
    if (credit != expected) {
        std::printf("NOT BALANCED: start - bets + payments = %" PRId64
                    ", but the credit is %" PRId64 "\n",
                    expected, credit);
        balanced = false;
    }
    if (!read) {
        std::printf("NOT STORED: the settings file '%s' does not hold the credit: %s\n",
                    file.c_str(), stored.c_str());
        balanced = false;
    } else if (stored != std::to_string(credit)) {
        std::printf("NOT STORED: the settings file '%s' holds %s as the credit, not %" PRId64
                    "\n",
                    file.c_str(), stored.c_str(), credit);
        balanced = false;
    }
    if (balanced)
        std::printf("Balanced: start - bets + payments = end credit = the credit in '%s'\n",
                    file.c_str());
    return balanced;
}
