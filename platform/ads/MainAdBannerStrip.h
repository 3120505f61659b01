#pragma once

#include "platform/scene/Component.h"

/// What the player sees of the simulated main network's banner: while one is visible, a strip
/// of its size on the bottom edge of the screen, centred, in front of the game and behind
/// full-screen ads. Pressing it opens the banner's landing page. Screens leave that strip free.
class MainAdBannerStrip : public Component {
public:
    void Awake() override;
    void Update() override;

private:
    GameObject* m_strip = nullptr;
};
