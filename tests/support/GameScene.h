#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/GameComponents.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

/// A headless scene over the game's own resources and registry (the engine's component types and
/// the game's), with a fixed seed and the table's shared state as in a fresh process.
class GameScene : public ::testing::Test {
protected:
    GameScene() {
        RegisterGameComponents(registry);
        Quor_Data::Reset();
        Random::Seed(1);
    }
    ~GameScene() override { Quor_Data::Reset(); }

    /// The object tree of a real template; a template that does not load fails the test.
    GameObject& Make(const std::string& path, GameObject* parent = nullptr) {
        GameObject* made = scene.Instantiate(path, parent);
        if (!made) throw std::runtime_error(path + ": " + log.Text(Log::Level::Error));
        return *made;
    }
    /// Whether the object is still in the scene (not destroyed and flushed).
    bool Alive(const GameObject* object) const {
        for (const GameObject* root : scene.Roots())
            if (Holds(*root, object)) return true;
        return false;
    }

    ComponentRegistry registry;
    LogCapture log;
    Scene scene{registry, SceneSettings{.resourcesDir = GLIMMER_RESOURCES_DIR}};
    GameLoop loop{scene};

private:
    static bool Holds(const GameObject& tree, const GameObject* object) {
        if (&tree == object) return true;
        for (const GameObject* child : tree.Children())
            if (Holds(*child, object)) return true;
        return false;
    }
};
