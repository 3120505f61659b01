/*
 * Plays one table from start to end without a display and returns its record. PlayTable sets up
 * the process-wide services, steps the scene while it samples the credit, lets the scene go, and
 * then copies the ledgers and compares the credit with the books. The ledgers, the credit and the
 * random generator are shared by the whole process, so the order of these steps matters.
 */
#include "tools/sim/TablePlay.h"

#include "Assets/Plugins/GData.h"
#include "Assets/Scripts/FrontLedger.h"
#include "Assets/Scripts/GameComponents.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "app/AutoPlayer.h"
#include "app/GameSetup.h"
#include "platform/app/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"

namespace {

/// Fixed steps in a minute of game time: the credit is sampled at each.
constexpr uint64_t kStepsPerMinute = static_cast<uint64_t>(60 / kFixedStep + 0.5);

/// The credit the player holds: the table's while one is open, else the app's.
int64_t Credit(const Scene& scene) {
    return scene.FindRoot("Play_PinQuor") ? Quor_Data::MyCoins : GsData::MyCoins;
}

void Collect(TableRecord& r) {
    r.bets = TableLedger::Bets;
    r.wins = TableLedger::Wins;
    r.coinBoxes = TableLedger::CoinBoxes;
    r.missions = TableLedger::Missions;
    r.rewards = TableLedger::Rewards;
    r.front = FrontLedger::Payments();
    r.balls = TableLedger::BallsFired;
    r.spins = TableLedger::SpinsPlayed;
    r.winningSpins = TableLedger::WinningSpins;
    r.spinsQueued = TableLedger::SpinsQueued;
    r.ghostStrikes = TableLedger::GhostStrikes;
    r.coinBoxesPaid = TableLedger::CoinBoxesPaid;
    r.missionsPaid = TableLedger::MissionsPaid;
    r.rewardsPaid = TableLedger::RewardsPaid;
    r.bigWins = TableLedger::BigWins;
    r.bonusTimes = TableLedger::BonusTimes;
    r.coinBoxStrikes = TableLedger::CoinBoxStrikes;
    r.spinLineBets = TableLedger::SpinLineBets;
}

}  // namespace

TableRecord PlayTable(const TablePlan& plan, uint64_t seed, const SceneRig& rig) {
    const Options options = plan.GameOptions(seed);
    Log::SetMinimumLevel(Log::Level::Warning);
    // Seeded before the scene is built, so that random draws made while building it follow from
    // the seed too.
    Random::Seed(options.seed);
    ConfigureAdNetworks(options);
    Platform::StartSilent();
    SettingsStore store{std::string()};
    SettingsStore::Use(&store);

    TableRecord r;
    r.seed = seed;
    {
        // The block ends the scene's life before the books are read below. The registry is
        // declared first and so outlives the scene that refers to it.
        ComponentRegistry registry;
        RegisterGameComponents(registry);
        AutoPlayer::Register(registry);
        Scene scene(registry,
                    SceneSettings{.fixedStep = kFixedStep, .resourcesDir = options.resources});
        GameLoop loop(scene);
        if (!BuildScene(scene, options)) {
            r.end = TableEnd::Failed;
            r.problem = "the table cannot start";
        } else {
            if (rig) rig(scene, seed);
            r.credit.push_back(Credit(scene));
            const uint64_t steps = *options.steps;
            // The scene's own count of fixed steps decides the end, and single steps let the loop
            // below look at the credit after each one.
            while (scene.FixedStepCount() < steps) {
                loop.RunSteps(1);
                if (scene.FindRoot("Play_PinQuor") && Quor_Data::MyCoins < Quor_Data::TotalBet)
                    r.ranShort = true;
                // The final step is left out because the closing credit is added after the scene
                // has gone. A table of 120 seconds thus has three samples: start, one minute and
                // end.
                if (scene.FixedStepCount() % kStepsPerMinute == 0 &&
                    scene.FixedStepCount() < steps)
                    r.credit.push_back(Credit(scene));
            }
        }
        r.steps = scene.FixedStepCount();
    }
    // Balanced once the scene has gone, when the table has paid what it owed.
    Collect(r);
    // The scene no longer exists here, so the app's credit is read directly.
    r.credit.push_back(GsData::MyCoins);
    // A table that could not start keeps its own problem text.
    if (r.end == TableEnd::Balanced && GsData::MyCoins != BookedCredit()) {
        r.end = TableEnd::NotBalanced;
        r.problem = "the credit is " + std::to_string(GsData::MyCoins) + " but the books say " +
                    std::to_string(BookedCredit());
    }
    // The store is a local object, so it must be taken out of use before it is destroyed on
    // return.
    SettingsStore::Use(nullptr);
    Platform::Stop();
    return r;
}
