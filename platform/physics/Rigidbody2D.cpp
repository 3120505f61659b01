/*
 * Enters a body in its scene's physics world on waking, takes it out on destruction, and converts
 * its velocity between screen units and Box2D's metres.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"

void Rigidbody2D::Awake() {
    PhysicsWorld::Of(GetScene()).Add(*this);
}

void Rigidbody2D::OnDestroy() {
    PhysicsWorld::Of(GetScene()).Remove(*this);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!m_body) return m_pendingVelocity;
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x * PhysicsWorld::kUnitsPerMetre, v.y * PhysicsWorld::kUnitsPerMetre};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Stored even while a Box2D body exists, though Velocity then reads the body itself. With 50
    // units to the metre, 100 units per second reach Box2D as 2.
    m_pendingVelocity = v;
    if (m_body)
        m_body->SetLinearVelocity(
            {v.x / PhysicsWorld::kUnitsPerMetre, v.y / PhysicsWorld::kUnitsPerMetre});
}

void Rigidbody2D::Register(ComponentRegistry& registry) {
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Field("BodyType", &Rigidbody2D::BodyType)
        .Field("GravityScale", &Rigidbody2D::GravityScale)
        .Field("LinearDamping", &Rigidbody2D::LinearDamping)
        .Field("AngularDamping", &Rigidbody2D::AngularDamping)
        .Field("FixedRotation", &Rigidbody2D::FixedRotation)
        .Field("Bullet", &Rigidbody2D::Bullet);
}
