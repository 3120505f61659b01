// glimmerdrop: the game's executable. It opens the play table (until the loading screen and the
// lobby exist, straight after the start-up scene's ad machinery), or with --scene demo the
// platform's demo scene.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/MyTools.h"
#include "Assets/Scripts/GameComponents.h"
#include "app/AutoPlayer.h"
#include "app/DemoComponents.h"
#include "platform/app/Display.h"
#include "platform/app/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiInput.h"

#ifndef GLIMMER_RESOURCES_DIR
#define GLIMMER_RESOURCES_DIR "Assets/Resources"
#endif

namespace {

constexpr float kFixedStep = 0.02f;
constexpr std::chrono::microseconds kMinFrame{8000};

struct Options {
    bool headless = false;
    uint64_t seed = 1;
    std::optional<uint64_t> steps;  // none: headless 500, a window until it is closed
    std::optional<SystemLanguage> language;
    std::string screenshot;
    std::string dataFile = SettingsStore::DefaultFile();
    std::string resources = GLIMMER_RESOURCES_DIR;
    std::string scene = "table";
    bool autoplay = false;
    float leaveAfter = -1;
};

void Usage() {
    std::puts(
        "usage: glimmerdrop [--headless] [--seed N] [--lang NAME] [--steps N | --seconds S]\n"
        "                   [--screenshot FILE.png] [--data-dir DIR] [--resources DIR]\n"
        "                   [--scene table|demo] [--autoplay [--leave-after S]]\n"
        "  --lang NAME   device language, e.g. English, Chinese, ChineseTraditional,\n"
        "                ChineseSimplified (default: the system's)\n"
        "  --seconds S   game time; headless runs go as fast as they can\n"
        "  --autoplay    a scripted player plays the table and the run ends with a summary;\n"
        "                the exit status is 1 when the credit does not balance\n"
        "  --leave-after S  the scripted player leaves the table after S seconds");
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return false;
        ++i;
        uint64_t number = 0;
        double seconds = 0;
        if (arg == "--seed" && ParseNumber(value, number)) {
            options.seed = number;
        } else if (arg == "--steps" && ParseNumber(value, number)) {
            options.steps = number;
        } else if (arg == "--seconds" && ParseNumber(value, seconds) && seconds >= 0 &&
                   seconds < 1e9) {
            options.steps = static_cast<uint64_t>(seconds / kFixedStep + 0.5);
        } else if (arg == "--lang" && LanguageNamed(value)) {
            options.language = LanguageNamed(value);
        } else if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (arg == "--data-dir") {
            options.dataFile = std::string(value) + "/settings.db";
        } else if (arg == "--resources") {
            options.resources = value;
        } else if (arg == "--scene" &&
                   (std::string_view(value) == "table" || std::string_view(value) == "demo")) {
            options.scene = value;
        } else if (arg == "--leave-after" && ParseNumber(value, seconds) && seconds >= 0) {
            options.leaveAfter = static_cast<float>(seconds);
        } else {
            return false;
        }
    }
    return true;
}

/// Runs the window until it is closed (or the step budget is spent), at the display's rate.
void RunWindow(Display& display, Scene& scene, GameLoop& loop, std::optional<uint64_t> steps) {
    UiInput input(scene);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Device::QuitRequested() && (!steps || scene.FixedStepCount() < *steps)) {
        display.PumpEvents(scene, input);
        const auto now = Clock::now();
        loop.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        display.GetRenderer().Draw(scene, loop.Alpha());
        display.Present();
        // Without vsync (a software renderer) the loop would spin: stay near 120 frames a second.
        const auto spent = Clock::now() - now;
        if (spent < kMinFrame) std::this_thread::sleep_for(kMinFrame - spent);
    }
}

/// What the loading screen will do before the table opens: the language of the game's own texts
/// from the device (Chinese for Chinese and Traditional Chinese, English otherwise), and the
/// credit from the stored settings (absent, the starting credit is stored; below 100, the
/// player starts again from 10000).
void PrepareTable() {
    const SystemLanguage language = Device::Language();
    GsData::LanguageMode =
        language == SystemLanguage::Chinese || language == SystemLanguage::ChineseTraditional ? 0
                                                                                              : 1;
    Device::SetSleepTimeout(Device::kNeverSleep);
    SettingsStore& store = SettingsStore::Current();
    if (!store.HasKey(StoredKeys::Credit)) {
        MyTools::SetLong(StoredKeys::Credit, GsData::MyCoins);
        store.Flush();
        return;
    }
    GsData::MyCoins = MyTools::GetLong(StoredKeys::Credit);
    if (GsData::MyCoins < 100) {
        GsData::MyCoins = 10000;
        MyTools::SetLong(StoredKeys::Credit, GsData::MyCoins);
        store.Flush();
    }
}

/// Builds the scene the options ask for; false when a template failed.
bool BuildScene(Scene& scene, const Options& options) {
    if (options.scene == "demo") return scene.Instantiate("Demo/DemoScene") != nullptr;
    if (!scene.Instantiate("Scenes/Startup")) return false;
    if (options.autoplay) {
        scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>().LeaveAfter = options.leaveAfter;
    }
    return scene.Instantiate("Quorvale/Prefabs/Play_PinQuor") != nullptr;
}

/// Headless: whole fixed steps as fast as they go, until the budget is spent or the game quits.
void RunHeadless(Scene& scene, GameLoop& loop, uint64_t steps) {
    while (scene.FixedStepCount() < steps && !Device::QuitRequested()) loop.RunSteps(1);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    Random::Seed(options.seed);
    Device::OverrideLanguage(options.language);
    Platform::Start(options.headless);
    std::unique_ptr<Display> display;
    if (!options.headless) display = Display::OpenWindow("Glimmerdrop");
    const bool windowed = display != nullptr;
    if (!windowed) display = Display::Offscreen();
    if (!display) {
        Platform::Stop();
        return 1;
    }

    SettingsStore store(options.dataFile);
    SettingsStore::Use(&store);
    int status = 0;
    {
        ComponentRegistry registry;
        RegisterGameComponents(registry);
        RegisterDemoComponents(registry);
        AutoPlayer::Register(registry);
        Scene scene(registry,
                    SceneSettings{.fixedStep = kFixedStep, .resourcesDir = options.resources});
        GameLoop loop(scene);
        if (options.scene == "table") PrepareTable();
        const int64_t startCredit = GsData::MyCoins;
        if (!BuildScene(scene, options)) status = 1;
        if (windowed) {
            RunWindow(*display, scene, loop, options.steps);
        } else {
            RunHeadless(scene, loop, options.steps.value_or(500));
        }
        if (options.autoplay && !ReportTableRun(scene, startCredit)) status = 1;
        // Drawn again: after a present the window's back buffer holds nothing reliable.
        display->GetRenderer().Draw(scene, 1);
        if (!options.screenshot.empty() && !display->GetRenderer().SavePng(options.screenshot))
            status = 1;
        std::printf("Glimmerdrop %s run: %llu fixed steps, %.2f s of game time, %zu objects, %s\n",
                    windowed ? "window" : "headless",
                    static_cast<unsigned long long>(scene.FixedStepCount()), scene.Time(),
                    scene.ObjectCount(), std::string(EnumName(Device::Language())).c_str());
    }
    SettingsStore::Use(nullptr);
    display.reset();
    Platform::Stop();
    return status;
}
