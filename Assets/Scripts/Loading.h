#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

class ComponentRegistry;
class Text;

/// The first screen of a launch: settles the language of the code-built texts and the credit,
/// then blinks its label while the ad networks get one chance at a full-screen ad (an app-open ad
/// as soon as one has loaded, else after about five seconds the video network's interstitial),
/// and hands over to the lobby when the ad is over, when there is none, or at a time-out.
class Loading : public Component {
public:
    Text* Txt_Load = nullptr;
    /// Blink ticks since start: the screen's only clock for its waits.
    int32_t Tcnt = 0;
    /// Game time of the last blink tick.
    float NowTimers = 0;
    bool Isshow = false;
    /// "ad_01" waiting for an ad, "ad_02" an app-open ad asked for, "ad_03" a video
    /// interstitial asked for, "ad_04" handed over.
    std::string Pa = "ad_01";

    /// What every launch does first, with or without this screen: the language of the texts
    /// that code builds, the credit (a first run stores 10000; a stored credit below 100 comes
    /// back as 10000), a portrait display that never sleeps.
    static void PrepareGame();

    void Start() override;
    void Update() override;

    static void Register(ComponentRegistry& registry);

private:
    void BlinkTick();
    void HandOver();
};
