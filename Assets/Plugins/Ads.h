#pragma once

#include <cstdint>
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

    /// The video network's rewarded unit can be shown.
    static bool VideoRewardedReady();
    /// The main network has a rewarded video loaded.
    static bool MainRewardedAvailable();
    /// Asks for a rewarded video: from the network whose turn `toggle` names when both have one
    /// ready (non-zero: the main network; it then passes the turn), else from whichever has one.
    /// False, asking nothing, when neither has.
    static bool RequestRewardedVideo(int32_t& toggle);

    void Start() override;
    void OnDestroy() override;

    static void Register(ComponentRegistry& registry);
};
