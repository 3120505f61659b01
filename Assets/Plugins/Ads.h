#pragma once

#include <string>

#include "platform/scene/Component.h"

class ComponentRegistry;
class KelvadADS_401;

/// Holder of the one video ad controller that screens call; part of the ad machinery of the
/// start-up scene.
class Ads : public Component {
public:
    /// The video controller, set when this component starts.
    static inline KelvadADS_401* MyKelvadADS = nullptr;
    /// "Coins" once the lobby has asked for a rewarded video.
    static inline std::string Ads_mode;

    void Start() override;
    void OnDestroy() override;

    static void Register(ComponentRegistry& registry);
};
