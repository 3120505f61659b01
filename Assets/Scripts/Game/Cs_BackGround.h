#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ComponentRegistry;

/// Slides the table's background slowly between x = -30 and x = 250.
class Cs_BackGround : public Component {
public:
    /// Working copy of the local position.
    Vec3 Pos;
    /// Horizontal move per fixed step, subtracted from the local x.
    float move_x = 0.1f;

    void FixedUpdate() override;

    static void Register(ComponentRegistry& registry);
};
