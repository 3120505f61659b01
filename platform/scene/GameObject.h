#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

/// A scene object: name, tag, active flag, place in the object tree, 2D transform (position,
/// scale, rotation about z) and components. Objects are made and destroyed by their Scene only.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& GetScene() const { return *m_scene; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and every ancestor active: only such objects are ticked.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    /// Destruction has been requested; the object goes at the end of the current tick.
    bool IsDestroyed() const { return m_destroyed; }

    GameObject* Parent() const { return m_parent; }
    const std::vector<GameObject*>& Children() const { return m_children; }
    /// Moves the object under `parent` (none: to the top of the scene). With keepWorld the object
    /// stays where it is on screen; otherwise its local values are kept.
    void SetParent(GameObject* parent, bool keepWorld = true);
    /// The descendant at a path of child names such as "Board/Launcher"; "" is this object.
    GameObject* Find(std::string_view path) const;

    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 position) {
        Moving();
        m_localPosition = position;
    }
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 scale) {
        Moving();
        m_localScale = scale;
    }
    /// Rotation about z in degrees, counter-clockwise.
    float LocalRotationZ() const { return m_localRotationZ; }
    void SetLocalRotationZ(float degrees) {
        Moving();
        m_localRotationZ = degrees;
    }

    /// A local placement: what drawing blends between two fixed steps.
    struct Pose {
        Vec3 position;
        Vec3 scale{1, 1, 1};
        float rotationZ = 0;
    };
    Pose LocalPose() const { return {m_localPosition, m_localScale, m_localRotationZ}; }
    /// The local placement at the start of the current fixed step; the current one for an object
    /// made or re-parented since, so that it does not slide in from where it was first put.
    Pose PreviousLocalPose() const;

    Vec3 Position() const {
        if (!m_worldKnown) KnowWorld();
        return m_worldPosition;
    }
    void SetPosition(Vec3 world);
    float RotationZ() const {
        if (!m_worldKnown) KnowWorld();
        return m_worldRotationZ;
    }
    void SetRotationZ(float worldDegrees);
    /// Product of the scales up the tree (exact as long as no rotated parent has an uneven scale).
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// From now on the scene notes when this object's world placement or its being live (active
    /// in the hierarchy, not destroyed) may have changed (Scene::TakePlacementChanges): for
    /// objects that are looked after in every step and hardly ever move.
    void WatchPlacement();

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        DetectTicks(*component);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// Adds a component made elsewhere (by the component registry); Awake runs at once if the
    /// object is active.
    void Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

    void RefreshActiveInHierarchy(bool parentActive);
    /// Called before the local placement changes: keeps the placement of the start of the fixed
    /// step if this is its first change in the step, and forgets the world placements below.
    void Moving();
    void ForgetWorld();
    /// Works out the world position and rotation, unknown since a change.
    void KnowWorld() const;
    void InverseTransformInPlace(Vec3& p) const;
    void NotePlacement();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    size_t m_index = 0;  // place in the scene's object list
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Vec3 m_localPosition;
    Vec3 m_localScale{1, 1, 1};
    float m_localRotationZ = 0;
    // Kept on the first change in a fixed step rather than for every object at its start: most
    // objects never move.
    Pose m_previousPose;
    uint64_t m_poseStep = 0;  // the fixed step whose start m_previousPose is of
    bool m_poseFresh = true;  // made or re-parented in that step: no earlier placement to show
    // Board objects are asked for their world placement every step, and most never move.
    mutable Vec3 m_worldPosition;
    mutable float m_worldRotationZ = 0;
    mutable bool m_worldKnown = false;
    bool m_placementWatched = false;
    bool m_placementNoted = false;  // in the scene's list of placement changes
    std::vector<std::unique_ptr<Component>> m_components;
};
