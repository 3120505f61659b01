#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ComponentRegistry;

/// Lays out a grid of peg objects from a template when the demo starts; odd rows are shifted by
/// half a column.
class DemoPegs : public Component {
public:
    std::string Template = "Demo/Peg";
    int Rows = 10;
    int Columns = 10;
    Vec2 Spacing{56, 56};
    /// Centre of the first row's first peg.
    Vec2 Origin{-252, 250};

    void Start() override;
};

/// Drops a ball every Interval fixed steps at a random x across the top, while fewer than
/// MaxBalls are on the board.
class DemoDropper : public Component {
public:
    std::string Template = "Demo/Ball";
    int Interval = 25;
    int MaxBalls = 30;
    float HalfWidth = 260;

    void FixedUpdate() override;

private:
    int m_wait = 0;
};

/// A ball of the demo: gone when it falls into the sensor tagged "Wall" at the bottom.
class DemoBall : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Balls on the board now.
    static inline int Count = 0;
};

/// A peg of the demo: swells and settles back when a ball strikes it.
class DemoPeg : public Component {
public:
    void OnCollisionEnter2D(GameObject& other) override;
};

void RegisterDemoComponents(ComponentRegistry& registry);
