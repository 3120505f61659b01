#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneSystem.h"

class b2World;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Scene;

/// The Box2D world of a scene. Box2D works in metres: kUnitsPerMetre screen units make one, so
/// that a ball of about 24 units (0.48 m) and a 640-unit wide board (12.8 m) sit well inside the
/// sizes it handles best. Contacts are buffered during the step and delivered after it. What
/// Box2D cannot take is left out with a logged error instead of reaching it: a body whose object
/// stands or turns beyond kMaxMagnitude (units, degrees) or has negative damping, a collider
/// whose shape reaches beyond kMaxMagnitude units from its object or whose material is negative.
class PhysicsWorld : public SceneSystem {
public:
    static constexpr float kUnitsPerMetre = 50;

    /// The world of `scene`, made the first time a body or collider of the scene awakes.
    static PhysicsWorld& Of(Scene& scene);

    /// A world with the scene's gravity (SceneSettings::gravity); made through Of, so that a
    /// scene has one.
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    /// Places new bodies, follows objects that code moved, steps Box2D by `seconds`, moves the
    /// objects of moving bodies, then delivers the contacts that began. Called by the scene's
    /// fixed tick; never from inside a contact handler.
    void Step(float seconds) override;

    Vec2 Gravity() const;
    void SetGravity(Vec2 unitsPerSecondSquared);
    /// Bodies in the Box2D world, static ones included.
    int32_t BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    struct Contact {
        Collider2D* a;
        Collider2D* b;
    };
    struct SensorBox;

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    void Place();
    void CreateBody(Rigidbody2D& body);
    void Follow();
    void WriteBack();
    void FindKinematicOverlaps();
    void Deliver();

    Scene& m_scene;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    std::vector<Rigidbody2D*> m_pendingBodies;
    std::vector<Collider2D*> m_pendingColliders;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_stillSensors;  // sensors on static or kinematic bodies
    std::vector<Contact> m_began;
    // Overlaps of sensors with kinematic bodies, which Box2D does not report (it pairs only
    // shapes where one body is dynamic); ordered by collider serial.
    std::vector<std::pair<Collider2D*, Collider2D*>> m_kinematicOverlaps;
    // Scratch of each step, kept for its memory.
    std::vector<GameObject*> m_changedObjects;
    std::vector<Collider2D*> m_changedColliders;
    std::vector<std::pair<Collider2D*, Collider2D*>> m_overlapsNow;
    std::vector<SensorBox> m_sensorBoxes;
    uint64_t m_nextSerial = 0;
};
