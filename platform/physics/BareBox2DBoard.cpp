/*
 * Builds a Box2D world straight from lists of positions and steps it without scene objects. The
 * constructor converts units to metres and keeps the ball bodies in the order of their start
 * positions, the shared index by which Step sends a fallen ball back.
 */
#include "platform/physics/BareBox2DBoard.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kToMetres = 1.0f / PhysicsWorld::kUnitsPerMetre;

b2Vec2 Metres(Vec2 p) {
    return {p.x * kToMetres, p.y * kToMetres};
}

}  // namespace

BareBox2DBoard::BareBox2DBoard(const std::vector<Vec2>& pegs, float pegRadius,
                               const std::vector<Vec2>& balls, float ballRadius, float restitution,
                               float bottom)
    : m_world(std::make_unique<b2World>(Metres(SceneSettings{}.gravity))),
      m_starts(balls),
      m_bottom(bottom) {
    m_world->SetAutoClearForces(false);  // as PhysicsWorld: nothing applies forces
    b2CircleShape ball;
    ball.m_radius = ballRadius * kToMetres;
    b2FixtureDef ballFixture;
    ballFixture.shape = &ball;
    ballFixture.density = 1;
    ballFixture.friction = 0.4f;
    ballFixture.restitution = restitution;
    for (Vec2 p : balls) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.angularDamping = 0.05f;
        def.position = Metres(p);
        m_balls.push_back(m_world->CreateBody(&def));
        m_balls.back()->CreateFixture(&ballFixture);
    }
    b2CircleShape peg;
    peg.m_radius = pegRadius * kToMetres;
    // Pegs keep Box2D's defaults of a static body and restitution 0; Box2D takes the larger
    // restitution of a pair, so the ball's decides the bounce.
    b2FixtureDef pegFixture;
    pegFixture.shape = &peg;
    pegFixture.friction = 0.4f;
    for (Vec2 p : pegs) {
        b2BodyDef def;
        def.position = Metres(p);
        m_world->CreateBody(&def)->CreateFixture(&pegFixture);
    }
}

BareBox2DBoard::~BareBox2DBoard() = default;

void BareBox2DBoard::Step() {
    // SetTransform leaves the velocity alone, so a returned ball goes on at the speed it fell
    // with.
    for (size_t i = 0; i < m_balls.size(); ++i)
        if (m_balls[i]->GetPosition().y < m_bottom * kToMetres)
            m_balls[i]->SetTransform(Metres(m_starts[i]), m_balls[i]->GetAngle());
    m_world->Step(0.02f, 8, 3);
}
