#pragma once

#include "platform/ads/VideoAdsSimulation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

/// Runs the video ad network on the game clock: put one on the object of the ad machinery.
class VideoAdsDriver : public Component {
public:
    void Update() override { VideoAdsSimulation::Advance(GetScene().Time()); }
};
