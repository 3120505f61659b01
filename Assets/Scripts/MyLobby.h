#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

class ComponentRegistry;
class Cs_MsgTip;
class Text;

/// The menu between the loading screen and the table: shows the credit, pays 3000 for a
/// rewarded video watched on either network, opens the table, quits, and opens the maker's web
/// pages. A new lobby object is made for every visit.
class MyLobby : public Component {
public:
    Text* Txt_MyCoins = nullptr;
    GameObject* MsgTip = nullptr;
    Cs_MsgTip* Cs_Tip = nullptr;
    /// Whose turn it is when both networks have a rewarded video ready: 0 the video network,
    /// otherwise the main network. Every visit starts with the video network.
    int32_t Ads_mode = 0;

    /// The pages the link buttons open: the store's list of the maker's games, the privacy
    /// policy, and the store pages of the maker's five other games. Only http and https
    /// addresses are ever opened.
    std::string MoreGameUrl;
    std::string PolicyUrl;
    std::string Game1Url, Game2Url, Game3Url, Game4Url, Game5Url;

    void Start() override;
    void Update() override;

    /// Credits a rewarded video that was watched to the end, one a frame.
    void Check_Ads_Coins();
    void BTN_FreeCoins();
    void BTN_PlayQuor();
    void BTN_QUIT();
    void BTN_MoreGame();
    void BTN_Policy();
    void BTN_Down_Game1();
    void BTN_Down_Game2();
    void BTN_Down_Game3();
    void BTN_Down_Game4();
    void BTN_Down_Game5();

    static void Register(ComponentRegistry& registry);

private:
    void PayReward(bool fromMainNetwork);
    void ShowMessage(const std::string& text);
    void ShowCredit();
};
