/*
 * Sweeps the launcher along x by a signed step that each side-wall trigger reverses.
 */
#include "Assets/Scripts/Game/Cs_FireStation.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void Cs_FireStation::FixedUpdate() {
    GameObject& self = GetGameObject();
    Pos = self.LocalPosition();
    Pos.x -= moive_x;
    self.SetLocalPosition(Pos);
}

void Cs_FireStation::OnTriggerEnter2D(Collider2D& other) {
    // Flips on entry alone, so the launcher can move back out of the wall without turning again.
    // The step is subtracted: -0.01 raises x, and 0.01 after a flip lowers it.
    if (other.CompareTag("Wall_LR")) moive_x = -moive_x;
}

void Cs_FireStation::GoFire(bool CanFire) {
    IsCanFire = CanFire;
    cnt = 100 + Random::Range(0, 20);
}

void Cs_FireStation::Register(ComponentRegistry& registry) {
    registry.Register<Cs_FireStation>("Cs_FireStation")
        .Field("moive_x", &Cs_FireStation::moive_x)
        .Field("ballTmp", &Cs_FireStation::ballTmp)
        .Field("cnt", &Cs_FireStation::cnt)
        .Field("IsCanFire", &Cs_FireStation::IsCanFire);
}
