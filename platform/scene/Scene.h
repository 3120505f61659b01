#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneSystem.h"

class ComponentRegistry;
class TemplateLibrary;

struct SceneSettings {
    /// Length of one fixed step in seconds of game time.
    float fixedStep = 0.02f;
    /// Folder that resource paths such as "Prefabs/Ball2D" are relative to.
    std::string resourcesDir;
    /// Gravity of the physics world in screen units per second squared (9.81 m/s² downwards).
    Vec2 gravity{0, -490.5f};
};

/// Owns every scene object and dispatches all lifecycle hooks from one place. Lifecycle order in
/// a tick: pending Starts, then the tick's hooks in start order, then the deferred destructions.
class Scene {
public:
    Scene(const ComponentRegistry& registry, SceneSettings settings);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Tears everything down; OnDestroy runs for every awoken component.
    ~Scene();

    /// A new empty object under `parent` (none: at the top), at its parent's origin.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Creates the object tree of the template at a resource path such as "Prefabs/Ball2D", with
    /// its local values under `parent`. On any error in the template nothing is created, the error
    /// is logged (file, object and field) and the result is null.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    /// Whether there is a template at the resource path (it may still be faulty).
    bool HasTemplate(std::string_view templatePath) const;
    /// Whether the template would instantiate: its tree is built, with every picture, sound and
    /// font it names, and removed again without waking anything. A fault is logged as by
    /// Instantiate.
    bool CheckTemplate(std::string_view templatePath);
    /// Requests the destruction of an object with its children at the end of the current tick.
    void Destroy(GameObject& object);

    /// Top-level objects in creation order.
    const std::vector<GameObject*>& Roots() const { return m_roots; }
    /// The first top-level object with this name that is not being destroyed.
    GameObject* FindRoot(std::string_view name) const;
    size_t ObjectCount() const { return m_objects.size(); }

    /// Game clock: seconds since the scene began, as the game sees it.
    float Time() const { return m_time; }
    /// Length of the tick in progress: the fixed step inside FixedUpdate, the frame otherwise.
    float DeltaTime() const { return m_deltaTime; }
    float FixedStep() const { return m_settings.fixedStep; }
    uint64_t FixedStepCount() const { return m_fixedSteps; }
    const SceneSettings& Settings() const { return m_settings; }

    /// One fixed step: the clock moves on by one step, then Starts, FixedUpdates, the physics
    /// step with its contact events, destructions.
    void FixedTick();
    /// One frame of `seconds`, `sinceFixed` seconds after the last fixed step.
    void FrameTick(float seconds, float sinceFixed);

    /// Physics calls this after its step for each side of a contact that began: `hook` (the
    /// receiver's OnCollisionEnter2D or OnTriggerEnter2D) reaches each awoken component of
    /// `receiver` while the receiver is active and neither object is destroyed.
    void SendContact(GameObject& receiver, const GameObject& other,
                     const std::function<void(Component&)>& hook);
    /// Tells every live component that the app went to the background or came back.
    void SendApplicationPause(bool paused);
    /// Moves into `out` the objects watched with GameObject::WatchPlacement whose placement or
    /// liveness may have changed since the last call, each once.
    void TakePlacementChanges(std::vector<GameObject*>& out);

    /// The scene's S (its physics world), made as S(scene) the first time it is asked for.
    template <class S>
    S& System() {
        static_assert(std::is_base_of_v<SceneSystem, S>);
        for (const auto& system : m_systems)
            if (auto* typed = dynamic_cast<S*>(system.get())) return *typed;
        auto made = std::make_unique<S>(*this);
        S& ref = *made;
        m_systems.push_back(std::move(made));
        return ref;
    }

private:
    friend class GameObject;

    friend class TemplateLibrary;

    /// Removes an object tree that never awoke, without any hook (a template that failed).
    void Discard(GameObject& object);
    /// Marks the object and everything under it as destroyed.
    static void MarkDestroyed(GameObject& object);
    /// Keeps destruction whole when an object changes parent: under a doomed parent the whole
    /// moved tree is doomed; a doomed object moved out is still deleted at the end of the tick.
    void OnReparented(GameObject& object);
    void OnAttached(Component& component);
    void AwakeTree(GameObject& object);
    void RunStarts();
    void RunTick(std::vector<Component*>& list, void (Component::*hook)());
    void FlushDestroyed();
    void Delete(GameObject& object);
    static bool Live(const Component& c);

    const ComponentRegistry& m_registry;
    SceneSettings m_settings;
    std::unique_ptr<TemplateLibrary> m_templates;
    // Before the objects, so that every body is gone when its world goes.
    std::vector<std::unique_ptr<SceneSystem>> m_systems;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<GameObject*> m_placementChanges;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startBatch, m_startWaiting;  // RunStarts' own
    std::vector<Component*> m_frameList;
    std::vector<Component*> m_fixedList;
    int m_awakeSuspended = 0;
    bool m_tearingDown = false;

    uint64_t m_fixedSteps = 0;
    float m_time = 0;
    float m_deltaTime = 0;
};
