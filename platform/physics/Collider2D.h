#pragma once

#include "platform/scene/Component.h"

/// A physics collider of a scene object; its tag is its object's tag.
class Collider2D : public Component {
public:
    /// Sensors report overlaps (trigger-enter) and never push bodies apart.
    bool IsTrigger = false;
};
