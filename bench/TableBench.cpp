// The play table headless: fixed steps per second during auto-play (targets drifting, balls
// falling), against the bare Box2D world of the same board; and a frame of the table with the
// software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Assets/Plugins/GData.h"
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "Assets/Scripts/GameComponents.h"
#include "app/AutoPlayer.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/app/Display.h"
#include "platform/core/Random.h"
#include "platform/physics/BareBox2DBoard.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"

namespace {

/// A table in auto-play over an in-memory store (a flush to disk per ball is the disk's cost,
/// not the game's).
struct PlayingTable {
    SettingsStore store{""};
    ComponentRegistry registry;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<GameLoop> loop;

    PlayingTable() {
        Quor_Data::Reset();
        GsData::Reset();
        TableLedger::Reset();
        Cs_StartSpinUI::Play_PA = "PA_Init";
        GsData::MyCoins = 100000000;  // enough never to run short during the measurement
        SettingsStore::Use(&store);
        Random::Seed(1);
        VideoAdsSimulation::Configure({});
        RegisterGameComponents(registry);
        AutoPlayer::Register(registry);
        scene =
            std::make_unique<Scene>(registry, SceneSettings{.resourcesDir = GLIMMER_RESOURCES_DIR});
        loop = std::make_unique<GameLoop>(*scene);
        scene->Instantiate("Scenes/Startup");
        scene->CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        scene->Instantiate("Quorvale/Prefabs/Play_PinQuor");
    }
    ~PlayingTable() {
        loop.reset();
        scene.reset();
        SettingsStore::Use(nullptr);
    }
    bool Loaded() const { return scene->FindRoot("Play_PinQuor") != nullptr; }
};

void BM_TableFixedStep(benchmark::State& state) {
    PlayingTable table;
    if (!table.Loaded()) return state.SkipWithError("the table does not load");
    table.loop->RunSteps(3000);  // a board full of targets, balls on their way
    for (auto _ : state) table.scene->FixedTick();
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(table.scene->ObjectCount());
}
BENCHMARK(BM_TableFixedStep)->MinTime(2);

/// The table's board as bare Box2D: its 48 pegs and two balls always falling.
void BM_TableBareBox2D(benchmark::State& state) {
    std::vector<Vec2> pegs;
    const float rows[][2] = {{-5, 0}, {-55, 1}, {-205, 0}, {-255, 1}, {-305, 0}};
    for (const auto& row : rows)
        for (int i = 0; i < 10; ++i) {
            const float x = -270 + 60.0f * i + (row[1] > 0 ? 30.0f : 0.0f);
            if (x <= 285 && x >= -285) pegs.push_back({x + 3.5f, row[0]});
        }
    BareBox2DBoard board(pegs, 6, {{-100, 30}, {120, 30}}, 12, 0.45f, -392);
    for (auto _ : state) board.Step();
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableBareBox2D)->MinTime(1);

void BM_RenderTableFrame(benchmark::State& state) {
    PlayingTable table;
    if (!table.Loaded()) return state.SkipWithError("the table does not load");
    table.loop->RunSteps(3000);
    auto display = Display::Offscreen();
    if (!display) return state.SkipWithError("no offscreen renderer");
    Renderer& renderer = display->GetRenderer();
    for (auto _ : state) {
        state.PauseTiming();
        table.scene->FixedTick();
        state.ResumeTiming();
        renderer.Draw(*table.scene, 0.5f);
    }
}
BENCHMARK(BM_RenderTableFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
