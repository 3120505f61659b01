#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class b2Body;
class b2Fixture;
class ComponentRegistry;
class Rigidbody2D;
struct b2FixtureDef;

/// A physics collider of a scene object; its tag is its object's tag. It joins the Rigidbody2D of
/// its own object, or a static body of its own when the object has none. Sizes are in screen
/// units and take the object's scale when the collider is first placed in the world (a later
/// change of scale does not resize it).
class Collider2D : public Component {
public:
    /// Sensors report overlaps (trigger-enter) and never push bodies apart.
    bool IsTrigger = false;
    float Density = 1;
    float Friction = 0.4f;
    /// Bounciness: 0 stops dead, 1 bounces back at full speed.
    float Restitution = 0;
    /// Centre of the shape in the object's own space.
    Vec2 Offset;

    void Awake() override;
    void OnDestroy() override;

    const std::string& Tag() const { return GetGameObject().Tag(); }
    bool CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

    /// The rigid body this collider moves with, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const { return m_rigidbody; }

    static void Register(ComponentRegistry& registry);

protected:
    /// Adds this collider's shapes to `out`; none (after logging why) for a shape Box2D cannot
    /// take.
    virtual void MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                              std::vector<b2Fixture*>& out) const = 0;
    void Refuse(const char* why) const;

private:
    friend class PhysicsWorld;
    Rigidbody2D* m_rigidbody = nullptr;
    b2Body* m_ownBody = nullptr;  // the static body of a collider without a rigid body
    std::vector<b2Fixture*> m_fixtures;
    uint64_t m_serial = 0;
    Vec2 m_syncedPosition;    // of the own static body, as for Rigidbody2D
    float m_syncedAngle = 0;  // placement order, for a reproducible order of overlap events
};

class CircleCollider2D : public Collider2D {
public:
    float Radius = 0.5f;

protected:
    void MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                      std::vector<b2Fixture*>& out) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size{1, 1};

protected:
    void MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                      std::vector<b2Fixture*>& out) const override;
};

/// A collider drawn through points in the object's own space.
class PointsCollider2D : public Collider2D {
public:
    std::vector<Vec2> Points;
};

/// A convex polygon of 3 to 8 points.
class PolygonCollider2D : public PointsCollider2D {
protected:
    void MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                      std::vector<b2Fixture*>& out) const override;
};

/// An open line through 2 or more points, solid from both sides.
class EdgeCollider2D : public PointsCollider2D {
protected:
    void MakeFixtures(b2Body& body, b2FixtureDef& base, Vec2 scale,
                      std::vector<b2Fixture*>& out) const override;
};
