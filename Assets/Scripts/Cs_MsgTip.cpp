/*
 * Fills the message box and turns its button presses into actions. SetText stores a mode word that
 * is read only when GO or OK is pressed; the handler then passes the choice on through the play
 * flow or the ad state and hides the box.
 */
#include "Assets/Scripts/Cs_MsgTip.h"

#include "Assets/Plugins/Ads.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {

/// Shows the button with the caption, or hides it (keeping the old caption) for an empty one.
void Caption(std::string_view caption, Text* label, GameObject* button) {
    // Without a button the caption is dropped too, and the label keeps its text.
    if (!button) return;
    button->SetActive(!caption.empty());
    if (!caption.empty() && label) label->SetText(std::string(caption));
}

}  // namespace

void Cs_MsgTip::SetText(std::string_view ShowWord, std::string_view _NO, std::string_view _GO,
                        std::string_view _OK, std::string_view go_Mode) {
    if (Tx_Note) Tx_Note->SetText(std::string(ShowWord));
    // Cleared on each call so that no left-hand note from an earlier message stays beside the new
    // one.
    if (Tx_NoteLeft) Tx_NoteLeft->SetText("");
    Caption(_GO, Tx_GO, Btn_GO);
    Caption(_NO, Tx_NO, Btn_NO);
    Caption(_OK, Tx_OK, Btn_OK);
    // Replaced together with the captions, so a press acts on the message now shown and not on the
    // one before it.
    Go_Mode = go_Mode;
}

void Cs_MsgTip::CloseMsgTip() {
    GetGameObject().SetActive(false);
}

void Cs_MsgTip::MyBTN_NO() {
    CloseMsgTip();
}

void Cs_MsgTip::MyBTN_OK() {
    // With a mode other than "ShowAD", OK just closes the box.
    if (Go_Mode == "ShowAD") Cs_StartSpinUI::ChangePlayFlow("Pa_Ads_cnt01");
    CloseMsgTip();
}

void Cs_MsgTip::MyBTN_GO() {
    if (Go_Mode == "GoLobby") {
        Cs_StartSpinUI::ChangePlayFlow("PA_GoLobby");
    } else if (Go_Mode == "AdsPoint") {
        // No video anywhere: the reward is granted as if one had been watched.
        if (!Ads::RequestRewardedVideo(GsData::Ads_mode)) KelvadAdsInfo::Ads_Flow = "ShowAds_OK";
    }
    // The box closes without waiting for a requested video; the outcome arrives later through
    // shared state such as KelvadAdsInfo::Ads_Flow.
    CloseMsgTip();
}

void Cs_MsgTip::Register(ComponentRegistry& registry) {
    registry.Register<Cs_MsgTip>("Cs_MsgTip")
        .Field("Tx_Note", &Cs_MsgTip::Tx_Note)
        .Field("Tx_NoteLeft", &Cs_MsgTip::Tx_NoteLeft)
        .Field("Tx_GO", &Cs_MsgTip::Tx_GO)
        .Field("Tx_OK", &Cs_MsgTip::Tx_OK)
        .Field("Tx_NO", &Cs_MsgTip::Tx_NO)
        .Field("Btn_GO", &Cs_MsgTip::Btn_GO)
        .Field("Btn_OK", &Cs_MsgTip::Btn_OK)
        .Field("Btn_NO", &Cs_MsgTip::Btn_NO)
        .Method("MyBTN_NO", &Cs_MsgTip::MyBTN_NO)
        .Method("MyBTN_OK", &Cs_MsgTip::MyBTN_OK)
        .Method("MyBTN_GO", &Cs_MsgTip::MyBTN_GO);
}
