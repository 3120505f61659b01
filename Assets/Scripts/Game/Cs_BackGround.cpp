#include "Assets/Scripts/Game/Cs_BackGround.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void Cs_BackGround::FixedUpdate() {
    GameObject& self = GetGameObject();
    Pos = self.LocalPosition();
    Pos.x -= move_x;
    self.SetLocalPosition(Pos);
    // The turn shows on the next step; a step never crosses a bound by more than itself.
    if (Pos.x < -30 || Pos.x > 250) move_x = -move_x;
}

void Cs_BackGround::Register(ComponentRegistry& registry) {
    registry.Register<Cs_BackGround>("Cs_BackGround").Field("move_x", &Cs_BackGround::move_x);
}
