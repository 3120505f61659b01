#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ComponentRegistry;

/// The launcher at the top of the table: sweeps sideways and turns at each side wall
/// ("Wall_LR"); its child ballTmp is where auto-fire drops the balls.
class Cs_FireStation : public Component {
public:
    /// Horizontal move per fixed step, subtracted from the local x.
    float moive_x = -0.01f;
    /// The spawn point of the balls, a child that moves with the launcher.
    GameObject* ballTmp = nullptr;
    int32_t cnt = 80;
    bool IsCanFire = false;
    /// Working copy of the local position.
    Vec3 Pos;

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void GoFire(bool CanFire);

    static void Register(ComponentRegistry& registry);
};
