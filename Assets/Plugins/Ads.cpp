#include "Assets/Plugins/Ads.h"

#include "Assets/Plugins/KelvadADS_401.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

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
