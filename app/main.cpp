// glimmerdrop: the game's executable. For now it runs the engine headless; the window, the demo
// scene and the table come with the platform and table work.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "Assets/Scripts/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"

#ifndef GLIMMER_RESOURCES_DIR
#define GLIMMER_RESOURCES_DIR "Assets/Resources"
#endif

namespace {

struct Options {
    uint64_t seed = 1;
    uint64_t steps = 500;
    std::string dataFile = SettingsStore::DefaultFile();
    std::string resources = GLIMMER_RESOURCES_DIR;
};

void Usage() {
    std::puts(
        "usage: glimmerdrop [--headless] [--seed N] [--steps N | --seconds S]\n"
        "                   [--data-dir DIR] [--resources DIR]");
}

bool ParseNumber(std::string_view text, uint64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        uint64_t number = 0;
        if (arg == "--headless") continue;
        if (!value) return false;
        ++i;
        if (arg == "--seed" && ParseNumber(value, number)) {
            options.seed = number;
        } else if (arg == "--steps" && ParseNumber(value, number)) {
            options.steps = number;
        } else if (arg == "--seconds" && ParseNumber(value, number)) {
            options.steps = number * 50;
        } else if (arg == "--data-dir") {
            options.dataFile = std::string(value) + "/settings.db";
        } else if (arg == "--resources") {
            options.resources = value;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    Random::Seed(options.seed);
    SettingsStore store(options.dataFile);
    SettingsStore::Use(&store);

    ComponentRegistry registry;
    RegisterGameComponents(registry);
    Scene scene(registry, SceneSettings{.fixedStep = 0.02f, .resourcesDir = options.resources});
    GameLoop loop(scene);
    loop.RunSteps(options.steps);

    std::printf("Glimmerdrop headless run: %llu fixed steps, %.2f s of game time, %zu objects\n",
                static_cast<unsigned long long>(scene.FixedStepCount()), scene.Time(),
                scene.ObjectCount());
    SettingsStore::Use(nullptr);
    return 0;
}
