// glimmerdrop: the game's executable. It starts the whole game at the loading screen of the
// start-up scene; --scene table goes straight to the play table, --scene demo opens the
// platform's demo scene.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Assets/Scripts/GameComponents.h"
#include "app/AutoPlayer.h"
#include "app/DemoComponents.h"
#include "app/GameOptions.h"
#include "app/GameSetup.h"
#include "app/ScreenShots.h"
#include "platform/app/Display.h"
#include "platform/app/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr std::chrono::microseconds kMinFrame{8000};

/// Runs the window until it is closed (or the step budget is spent), at the display's rate.
void RunWindow(Display& display, Scene& scene, GameLoop& loop, std::optional<uint64_t> steps,
               ScreenShots* shots) {
    UiInput input(scene);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Device::QuitRequested() && (!steps || scene.FixedStepCount() < *steps)) {
        display.PumpEvents(scene, input);
        const auto now = Clock::now();
        loop.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (shots) shots->Capture(scene, display.GetRenderer());
        display.GetRenderer().Draw(scene, loop.Alpha());
        display.Present();
        // Without vsync (a software renderer) the loop would spin: stay near 120 frames a second.
        const auto spent = Clock::now() - now;
        if (spent < kMinFrame) std::this_thread::sleep_for(kMinFrame - spent);
    }
}

/// Headless: whole fixed steps as fast as they go, until the budget is spent or the game quits;
/// a frame is drawn only for a screenshot.
void RunHeadless(Scene& scene, GameLoop& loop, uint64_t steps, Renderer& renderer,
                 ScreenShots* shots) {
    while (scene.FixedStepCount() < steps && !Device::QuitRequested()) {
        loop.RunSteps(1);
        if (shots) shots->Capture(scene, renderer);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto exitStatus = ParseOptions(argc, argv, options, std::cout, std::cerr))
        return *exitStatus;
    // One process a data folder: a second one would undo the first one's play when it stores.
    const DataFolderLock lock(std::filesystem::path(options.dataFile).parent_path().string());
    if (lock.GetState() == DataFolderLock::State::InUse) {
        std::cerr << "glimmerdrop: " << lock.Problem()
                  << "; close it first, or give this one another folder with --data-dir\n";
        return 1;
    }
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error) {
            std::cerr << "glimmerdrop: --screenshot-dir: cannot make '" << options.screenshotDir
                      << "': " << error.message() << "\n";
            return 1;
        }
    }
    Random::Seed(options.seed);
    ConfigureAdNetworks(options);
    Device::OverrideLanguage(options.language);
    Device::QuitOnTerminationSignals();
    Platform::Start(options.headless);
    std::unique_ptr<Display> display;
    if (!options.headless) display = Display::OpenWindow("Glimmerdrop", options.fullScreen);
    const bool windowed = display != nullptr;
    if (!windowed) display = Display::Offscreen();
    if (!display) {
        Platform::Stop();
        return 1;
    }

    SettingsStore store(options.dataFile);
    SettingsStore::Use(&store);
    int status = 0;
    std::optional<GameRunEnd> ran;
    std::optional<ScreenShots> shots;
    if (!options.screenshotDir.empty()) shots.emplace(options.screenshotDir);
    {
        ComponentRegistry registry;
        RegisterGameComponents(registry);
        RegisterDemoComponents(registry);
        AutoPlayer::Register(registry);
        Scene scene(registry,
                    SceneSettings{.fixedStep = kFixedStep, .resourcesDir = options.resources});
        GameLoop loop(scene);
        ScreenShots* shooter = shots ? &*shots : nullptr;
        if (!BuildScene(scene, options)) {
            std::cerr << "glimmerdrop: the game cannot start: the errors above name the files\n";
            status = 1;
        } else if (windowed) {
            RunWindow(*display, scene, loop, options.steps, shooter);
        } else {
            RunHeadless(scene, loop, options.steps.value_or(500), display->GetRenderer(), shooter);
        }
        if (options.autoplay && status == 0) ran = GameRunEnd::Of(scene);
        if (!options.screenshot.empty()) {
            // Drawn again: after a present the window's back buffer holds nothing reliable.
            display->GetRenderer().Draw(scene, 1);
            if (!display->GetRenderer().SavePng(options.screenshot)) status = 1;
        }
        std::printf(
            "Glimmerdrop %s run: %llu fixed steps, %.2f s of game time, %zu objects, device "
            "language %s\n",
            windowed ? "window" : "headless",
            static_cast<unsigned long long>(scene.FixedStepCount()), scene.Time(),
            scene.ObjectCount(), std::string(EnumName(Device::Language())).c_str());
    }
    // Balanced once the scene has gone: a table still standing has then paid what it owed and
    // stored the credit, as it does when the window closes.
    if (ran && !ReportGameRun(*ran)) status = 1;
    SettingsStore::Use(nullptr);
    display.reset();
    Platform::Stop();
    return status;
}
