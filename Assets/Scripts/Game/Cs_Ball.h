#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

class ComponentRegistry;

/// A ball on the board: remembers the bet it was paid with and leaves through the bottom.
class Cs_Ball : public Component {
public:
    /// The bet current when the ball started; what it queues when it strikes a target.
    int32_t bet = 0;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    static void Register(ComponentRegistry& registry);
};
