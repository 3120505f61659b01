#include "platform/ads/MainAdsDriver.h"

#include "platform/ads/MainAdBannerStrip.h"
#include "platform/ads/MainAdOverlay.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void MainAdsDriver::Awake() {
    // After the driver, so that they show the network as this frame's advance has left it.
    GetGameObject().AddComponent<MainAdOverlay>();
    GetGameObject().AddComponent<MainAdBannerStrip>();
}

void MainAdsDriver::Update() {
    MainAdsSimulation::Advance(GetScene().Time());
}
