#pragma once

#include <gtest/gtest.h>

#include "Assets/Plugins/Ads.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/KelvadADS_401.h"
#include "platform/ads/VideoAdsDriver.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"

/// A scene holding the ad machinery (the Ads holder and the network's driver) over a freshly
/// configured simulated video network, with every flag at its initial value.
class AdsFixture : public ::testing::Test {
protected:
    void StartAds(const VideoAdsSimulation::Settings& settings = {}) {
        VideoAdsSimulation::Configure(settings);
        AdmobInfo::Reset();
        KelvadAdsInfo::Reset();
        Ads::MyKelvadADS = nullptr;
        Ads::Ads_mode.clear();
        GameObject& root = scene.CreateObject("AdsRoot");
        root.AddComponent<VideoAdsDriver>();
        root.AddComponent<Ads>();
    }
    ~AdsFixture() override { VideoAdsSimulation::Configure({}); }

    /// Runs the loop for that many seconds of game time.
    void Run(double seconds) {
        loop.RunSteps(static_cast<uint64_t>(seconds / scene.FixedStep() + 0.5));
    }
    KelvadADS_401& Video() { return *Ads::MyKelvadADS; }

    ComponentRegistry registry;
    Scene scene{registry, SceneSettings{}};
    GameLoop loop{scene};
};
