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

#include "Assets/Scripts/GameComponents.h"
#include "app/AutoPlayer.h"
#include "app/DemoComponents.h"
#include "app/GameOptions.h"
#include "app/GameSetup.h"
#include "app/ScreenShots.h"
#include "platform/app/Display.h"
#include "platform/app/FrameLoop.h"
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

/// The game from its display's opening to its end. On the heap: in the browser main returns
/// while the window's frames go on.
class Game {
public:
    Game(const Options& options, std::unique_ptr<Display> display, bool windowed)
        : m_options(options),
          m_display(std::move(display)),
          m_windowed(windowed),
          m_store(options.dataFile) {
        SettingsStore::Use(&m_store);
        if (!options.screenshotDir.empty()) m_shots.emplace(options.screenshotDir);
        RegisterGameComponents(m_registry);
        RegisterDemoComponents(m_registry);
        AutoPlayer::Register(m_registry);
        m_scene.emplace(m_registry,
                        SceneSettings{.fixedStep = kFixedStep, .resourcesDir = options.resources});
        m_loop.emplace(*m_scene);
        m_input.emplace(*m_scene);
        if (!BuildScene(*m_scene, options)) {
            std::cerr << "glimmerdrop: the game cannot start: the errors above name the files\n";
            m_status = 1;
        }
    }

    bool Started() const { return m_status == 0; }

    /// One frame of the window, at the display's rate; false once it is closed (or the step
    /// budget is spent).
    bool Frame() {
        Scene& scene = *m_scene;
        if (Device::QuitRequested() ||
            (m_options.steps && scene.FixedStepCount() >= *m_options.steps))
            return false;
        m_display->PumpEvents(scene, *m_input);
        const auto now = Clock::now();
        m_loop->Advance(m_last ? std::chrono::duration<double>(now - *m_last).count() : 0);
        m_last = now;
        if (m_shots) m_shots->Capture(scene, m_display->GetRenderer());
        m_display->GetRenderer().Draw(scene, m_loop->Alpha());
        m_display->Present();
        return true;
    }

    /// Headless: whole fixed steps as fast as they go, until the budget is spent or the game
    /// quits; a frame is drawn only for a screenshot.
    void RunHeadless() {
        const uint64_t steps = m_options.steps.value_or(500);
        while (m_scene->FixedStepCount() < steps && !Device::QuitRequested()) {
            m_loop->RunSteps(1);
            if (m_shots) m_shots->Capture(*m_scene, m_display->GetRenderer());
        }
    }

    /// The end of the run: its summary, the check of the books against the stored credit, and
    /// the platform closed. Returns the process's exit status.
    int Finish() {
        std::optional<GameRunEnd> ran;
        if (m_options.autoplay && m_status == 0) ran = GameRunEnd::Of(*m_scene);
        if (!m_options.screenshot.empty()) {
            // Drawn again: after a present the window's back buffer holds nothing reliable.
            m_display->GetRenderer().Draw(*m_scene, 1);
            if (!m_display->GetRenderer().SavePng(m_options.screenshot)) m_status = 1;
        }
        std::printf(
            "Glimmerdrop %s run: %llu fixed steps, %.2f s of game time, %zu objects, device "
            "language %s\n",
            m_windowed ? "window" : "headless",
            static_cast<unsigned long long>(m_scene->FixedStepCount()), m_scene->Time(),
            m_scene->ObjectCount(), std::string(EnumName(Device::Language())).c_str());
        m_input.reset();
        m_loop.reset();
        m_scene.reset();
        // Balanced once the scene has gone: a table still standing has then paid what it owed
        // and stored the credit, as it does when the window closes.
        if (ran && !ReportGameRun(*ran)) m_status = 1;
        SettingsStore::Use(nullptr);
        m_display.reset();
        Platform::Stop();
        return m_status;
    }

private:
    using Clock = std::chrono::steady_clock;

    const Options m_options;
    std::unique_ptr<Display> m_display;
    const bool m_windowed;
    SettingsStore m_store;
    std::optional<ScreenShots> m_shots;
    ComponentRegistry m_registry;
    std::optional<Scene> m_scene;
    std::optional<GameLoop> m_loop;
    std::optional<UiInput> m_input;
    std::optional<Clock::time_point> m_last;
    int m_status = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto exitStatus = ParseOptions(argc, argv, options, std::cout, std::cerr))
        return *exitStatus;
    // One process a data folder: a second one would undo the first one's play when it stores.
    // Held as long as the process lives, the browser's included.
    static const DataFolderLock lock(
        std::filesystem::path(options.dataFile).parent_path().string());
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

    auto game = std::make_unique<Game>(options, std::move(display), windowed);
    if (!game->Started() || !windowed) {
        if (game->Started()) game->RunHeadless();
        return game->Finish();
    }
    Game* running = game.release();
    return FrameLoop::Run([running] { return running->Frame(); },
                          [running] {
                              const std::unique_ptr<Game> ended(running);
                              return ended->Finish();
                          });
}
