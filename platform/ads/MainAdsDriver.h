#pragma once

#include "platform/scene/Component.h"

/// Runs the main ad network in the game: its clock on the game clock, and what the player sees
/// of it (the full-screen overlay and the banner strip, which it adds to its object). Put one on
/// the object of the ad machinery.
class MainAdsDriver : public Component {
public:
    void Awake() override;
    void Update() override;
};
