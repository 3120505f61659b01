#pragma once

#include "platform/scene/Component.h"

class Button;
class Text;

/// What the player sees of the simulated video network's ads: while one shows, a full-screen
/// panel over everything with the seconds left, and a skip button once the ad may be skipped.
/// Put one on the object of the ad machinery; it builds its panel below that object.
class VideoAdOverlay : public Component {
public:
    void Awake() override;
    void Update() override;

private:
    GameObject* m_panel = nullptr;
    Text* m_countdown = nullptr;
    GameObject* m_skip = nullptr;
};
