#pragma once

#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

class b2Body;
class Collider2D;
class ComponentRegistry;

/// A Box2D body that moves its object. Code that moves the object moves the body with it before
/// the next physics step (a kinematic mover is simply placed where it should be each step).
class Rigidbody2D : public Component {
public:
    enum class Type { Dynamic, Kinematic, Static };

    Type BodyType = Type::Dynamic;
    float GravityScale = 1;
    float LinearDamping = 0;
    float AngularDamping = 0.05f;
    bool FixedRotation = false;
    /// Continuous collision against other moving bodies, for fast small objects.
    bool Bullet = false;

    void Awake() override;
    void OnDestroy() override;

    /// In screen units per second (before the body is in the world: the velocity it will start
    /// with).
    Vec2 Velocity() const;
    void SetVelocity(Vec2 unitsPerSecond);

    static void Register(ComponentRegistry& registry);

private:
    friend class PhysicsWorld;
    b2Body* m_body = nullptr;
    Vec2 m_pendingVelocity;
    std::vector<Collider2D*> m_colliders;
    Vec2 m_syncedPosition;  // where the object stood when physics last placed or read it
    float m_syncedAngle = 0;
};

template <>
struct EnumNames<Rigidbody2D::Type> {
    static constexpr std::pair<Rigidbody2D::Type, std::string_view> kNames[] = {
        {Rigidbody2D::Type::Dynamic, "Dynamic"},
        {Rigidbody2D::Type::Kinematic, "Kinematic"},
        {Rigidbody2D::Type::Static, "Static"},
    };
};
