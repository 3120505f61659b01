/*
 * Acts on the lobby's buttons, while Update watches for the result of a rewarded video.
 * BTN_FreeCoins asks for a video and sets the shared Ads::Ads_mode to "Coins"; the result arrives
 * in a shared text flag, which Check_Ads_Coins turns into one PayReward. That adds the credit,
 * books it, shows it and stores it. The credit itself lives in GsData::MyCoins, so it outlasts
 * this object when a table replaces the lobby.
 */
#include "Assets/Scripts/MyLobby.h"

#include "Assets/Plugins/Ads.h"
#include "Assets/Plugins/Credit.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Scripts/Cs_MsgTip.h"
#include "Assets/Scripts/FrontLedger.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace {

// PayReward's message spells this amount out, so the two have to change together.
constexpr int64_t kReward = 3000;
const char* const kTableTemplate = "Quorvale/Prefabs/Play_PinQuor";

void Open(const std::string& url) {
    // A refused address was logged when the lobby started.
    if (Device::IsWebAddress(url)) Device::OpenURL(url);
}

}  // namespace

void MyLobby::Start() {
    ShowCredit();
    const std::pair<const char*, const std::string*> links[] = {
        {"MoreGameUrl", &MoreGameUrl}, {"PolicyUrl", &PolicyUrl}, {"Game1Url", &Game1Url},
        {"Game2Url", &Game2Url},       {"Game3Url", &Game3Url},   {"Game4Url", &Game4Url},
        {"Game5Url", &Game5Url}};
    // Checked once at the start of a visit, so that a bad address is reported even if its button
    // is never pressed.
    for (const auto& [name, url] : links)
        if (!Device::IsWebAddress(*url))
            Log::Error(std::string("MyLobby: ") + name + " '" + *url +
                       "' is not an http or https address; its button opens nothing");
}

void MyLobby::Update() {
    Check_Ads_Coins();
}

void MyLobby::Check_Ads_Coins() {
    // This is the shared text, not the lobby's own Ads_mode number. With any other text the flags
    // below stay untouched.
    if (Ads::Ads_mode != "Coins") return;
    // Ads::Ads_mode stays "Coins" after a payment, so clearing the flag is what stops the next
    // frame from paying again. If both flags are set, this one is paid now and the main network's
    // in the next frame.
    if (KelvadAdsInfo::Ads_Flow == "ShowAds_OK") {
        KelvadAdsInfo::Ads_Flow = "";
        PayReward(false);
    } else if (AdmobInfo::IsVideoShowed == "Show_Ok") {
        PayReward(true);
        AdmobInfo::IsVideoShowed = "";
    }
}

void MyLobby::PayReward(bool fromMainNetwork) {
    // The add comes first because the message, the store and the label all read the new MyCoins.
    // The ledger books what Add returns, not kReward.
    FrontLedger::Rewards += Credit::Add(GsData::MyCoins, kReward);
    ++FrontLedger::RewardsPaid;
    if (fromMainNetwork) ++FrontLedger::MainRewardsPaid;
    ShowMessage("+ 3000 \n\n$：" + std::to_string(GsData::MyCoins));
    Credit::Store(GsData::MyCoins);
    ShowCredit();
}

void MyLobby::BTN_FreeCoins() {
    if (!Ads::RequestRewardedVideo(Ads_mode)) {
        ShowMessage(GsData::LanguageMode != 0 ? "Sorry！No Ad Video. \n\nPlease try again later!"
                                              : "目前無廣告!!\n\n並請開啟手機網路！");
    }
    // Set whether or not the request succeeded; without it Check_Ads_Coins would ignore the
    // video's result.
    Ads::Ads_mode = "Coins";
}

void MyLobby::BTN_PlayQuor() {
    // The lobby goes only once a table stands, so a failed opening still leaves a screen to act
    // on.
    const GameObject* table = GetScene().Instantiate(kTableTemplate);
    // A table that refuses to open (the errors above name its files) leaves the player here.
    if (!table || table->IsDestroyed()) return;
    GetScene().Destroy(GetGameObject());
}

void MyLobby::BTN_QUIT() {
    Device::Quit();
}

void MyLobby::BTN_MoreGame() {
    Open(MoreGameUrl);
}
void MyLobby::BTN_Policy() {
    Open(PolicyUrl);
}
void MyLobby::BTN_Down_Game1() {
    Open(Game1Url);
}
void MyLobby::BTN_Down_Game2() {
    Open(Game2Url);
}
void MyLobby::BTN_Down_Game3() {
    Open(Game3Url);
}
void MyLobby::BTN_Down_Game4() {
    Open(Game4Url);
}
void MyLobby::BTN_Down_Game5() {
    Open(Game5Url);
}

void MyLobby::ShowMessage(const std::string& text) {
    // Each pointer is checked by itself, so a lobby without a message box still gets through
    // PayReward to the store.
    if (MsgTip) MsgTip->SetActive(true);
    if (Cs_Tip) Cs_Tip->SetText(text, "", "", "OK", "Nothing");
}

void MyLobby::ShowCredit() {
    if (Txt_MyCoins) Txt_MyCoins->SetText(std::to_string(GsData::MyCoins));
}

void MyLobby::Register(ComponentRegistry& registry) {
    using L = MyLobby;
    registry.Register<MyLobby>("MyLobby")
        .Field("Txt_MyCoins", &L::Txt_MyCoins)
        .Field("MsgTip", &L::MsgTip)
        .Field("Cs_Tip", &L::Cs_Tip)
        .Field("Ads_mode", &L::Ads_mode)
        .Field("MoreGameUrl", &L::MoreGameUrl)
        .Field("PolicyUrl", &L::PolicyUrl)
        .Field("Game1Url", &L::Game1Url)
        .Field("Game2Url", &L::Game2Url)
        .Field("Game3Url", &L::Game3Url)
        .Field("Game4Url", &L::Game4Url)
        .Field("Game5Url", &L::Game5Url)
        .Method("BTN_FreeCoins", &L::BTN_FreeCoins)
        .Method("BTN_PlayQuor", &L::BTN_PlayQuor)
        .Method("BTN_QUIT", &L::BTN_QUIT)
        .Method("BTN_MoreGame", &L::BTN_MoreGame)
        .Method("BTN_Policy", &L::BTN_Policy)
        .Method("BTN_Down_Game1", &L::BTN_Down_Game1)
        .Method("BTN_Down_Game2", &L::BTN_Down_Game2)
        .Method("BTN_Down_Game3", &L::BTN_Down_Game3)
        .Method("BTN_Down_Game4", &L::BTN_Down_Game4)
        .Method("BTN_Down_Game5", &L::BTN_Down_Game5);
}
