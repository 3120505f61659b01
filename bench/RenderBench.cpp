// Time to draw one frame of the demo scene with SDL's software renderer at 640 × 960.
#include <benchmark/benchmark.h>

#include "Assets/Scripts/GameComponents.h"
#include "app/DemoComponents.h"
#include "platform/app/Display.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"

namespace {

void BM_RenderDemoFrame(benchmark::State& state) {
    Random::Seed(1);
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    RegisterDemoComponents(registry);
    Scene scene(registry, SceneSettings{.resourcesDir = GLIMMER_RESOURCES_DIR});
    if (!scene.Instantiate("Demo/DemoScene")) {
        state.SkipWithError("the demo scene does not load");
        return;
    }
    GameLoop loop(scene);
    loop.RunSteps(600);  // a full board: 30 balls among the pegs
    auto display = Display::Offscreen();
    if (!display) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Renderer& renderer = display->GetRenderer();
    for (auto _ : state) {
        // The balls move between frames, as they do at 60 Hz; only the drawing is timed.
        state.PauseTiming();
        scene.FixedTick();
        state.ResumeTiming();
        renderer.Draw(scene, 0.5f);
    }
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
