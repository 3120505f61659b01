/*
 * Chooses which of two networks plays a rewarded video. The video network is called directly,
 * while the main one is asked through AdmobInfo::IsVideoLoaded, which AdmobController polls.
 */
#include "Assets/Plugins/Ads.h"

#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/KelvadADS_401.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

bool Ads::VideoRewardedReady() {
    // The pointer is null before Start and after OnDestroy; that counts as not ready.
    return MyKelvadADS && MyKelvadADS->IsReadyShow();
}

bool Ads::MainRewardedAvailable() {
    return AdmobInfo::IsVideoLoaded == "Yes";
}

bool Ads::RequestRewardedVideo(int32_t& toggle) {
    KelvadADS_401* video = MyKelvadADS;
    const bool videoReady = VideoRewardedReady();
    const bool mainReady = MainRewardedAvailable();
    if (videoReady && mainReady) {
        // With both ready, a toggle of 0 plays the video network and becomes 1; the next call uses
        // the main one and returns it to 0. With one ready, the toggle keeps its value.
        if (toggle != 0) {
            AdmobInfo::IsVideoLoaded = "Show";
            toggle = 0;
        } else {
            video->ShowRewardedAd();
            toggle = 1;
        }
    } else if (videoReady) {
        video->ShowRewardedAd();
    } else if (mainReady) {
        AdmobInfo::IsVideoLoaded = "Show";
    } else {
        return false;
    }
    return true;
}

void Ads::Start() {
    MyKelvadADS = &GetGameObject().AddComponent<KelvadADS_401>();
}

void Ads::OnDestroy() {
    // The controller goes with this object; screens must not reach it afterwards.
    if (MyKelvadADS && &MyKelvadADS->GetGameObject() == &GetGameObject()) MyKelvadADS = nullptr;
}

void Ads::Register(ComponentRegistry& registry) {
    registry.Register<Ads>("Ads");
}
