#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"

class b2Body;
class b2World;

/// A board of static pegs and falling balls as a plain Box2D world with no engine around it,
/// built like PhysicsWorld builds one (same scale, gravity, materials and iterations): the
/// yardstick that the engine's fixed step is measured against. Only the benchmarks use it.
class BareBox2DBoard {
public:
    /// Positions in screen units; balls that fall below `bottom` go back to their start.
    BareBox2DBoard(const std::vector<Vec2>& pegs, float pegRadius, const std::vector<Vec2>& balls,
                   float ballRadius, float restitution, float bottom);
    ~BareBox2DBoard();

    /// Puts fallen balls back, then steps the world by one fixed step of 0.02 s.
    void Step();

private:
    std::unique_ptr<b2World> m_world;
    std::vector<b2Body*> m_balls;
    std::vector<Vec2> m_starts;
    float m_bottom;
};
