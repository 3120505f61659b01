#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

/// Turns its object about z at a steady rate, such as the ring of a waiting overlay.
class Rotator : public Component {
public:
    /// Positive turns counter-clockwise.
    float DegreesPerSecond = 90;

    void Update() override {
        GameObject& self = GetGameObject();
        self.SetLocalRotationZ(self.LocalRotationZ() + DegreesPerSecond * GetScene().DeltaTime());
    }
};
