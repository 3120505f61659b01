#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

class ComponentRegistry;
class Text;

/// The message box of the table and the lobby: a message, up to three buttons (NO, GO, OK) and
/// a mode word that decides what GO and OK do besides closing the box.
class Cs_MsgTip : public Component {
public:
    Text* Tx_Note = nullptr;
    Text* Tx_NoteLeft = nullptr;
    Text* Tx_GO = nullptr;
    Text* Tx_OK = nullptr;
    Text* Tx_NO = nullptr;
    GameObject* Btn_GO = nullptr;
    GameObject* Btn_OK = nullptr;
    GameObject* Btn_NO = nullptr;
    /// "GoLobby", "AdsPoint", "ShowAD" or "Nothing".
    std::string Go_Mode;

    /// Shows the message; an empty caption hides its button. The caller activates the box first.
    void SetText(std::string_view ShowWord, std::string_view _NO, std::string_view _GO,
                 std::string_view _OK, std::string_view go_Mode);
    void CloseMsgTip();
    void MyBTN_NO();
    void MyBTN_OK();
    void MyBTN_GO();

    static void Register(ComponentRegistry& registry);
};
