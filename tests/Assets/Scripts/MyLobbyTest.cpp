#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Assets/Plugins/KelvadADS_401.h"
#include "Assets/Scripts/MyLobby.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Pictures.h"
#include "support/TableFixture.h"

namespace {

using MainAdsSimulation::AdKind;

/// A lobby over the start-up scene's ad machinery, as the loading screen leaves it.
class MyLobbyTest : public TableFixture {
protected:
    ~MyLobbyTest() override { Device::OverrideLanguage(std::nullopt); }

    /// Launches with the networks' settings, runs until both have loaded what they will, and
    /// opens a lobby in place of the loading screen.
    MyLobby& OpenLobby(VideoAdsSimulation::Settings video = {}) {
        GameObject& startup = Launch(1, video);
        scene.Destroy(*startup.Find("Loading"));
        Steps(150);
        return Lobby(Make("Prefabs/GameMenu"));
    }
    static MyLobby& Lobby(GameObject& menu) { return *menu.GetComponent<MyLobby>(); }
    void Press(MyLobby& lobby, const char* button) {
        lobby.GetGameObject().Find(std::string("UI/") + button)->GetComponent<Button>()->OnClick();
    }
    static bool BoxShown(const MyLobby& lobby) { return lobby.MsgTip->ActiveSelf(); }
    static std::string Message(const MyLobby& lobby) { return lobby.Cs_Tip->Tx_Note->GetText(); }
    static bool Shown(GameObject* button) { return button->ActiveSelf(); }
    /// Runs until a rewarded video has played and paid (at most 20 s).
    void WatchToTheEnd(const MyLobby& lobby) {
        for (int i = 0; i < 1000 && !BoxShown(lobby); ++i) Steps(1);
    }
};

// With both networks ready, the free-credit presses of a visit alternate, video network first,
// and each video watched to the end pays 3000 once: shown, stored and on the label.
TEST_F(MyLobbyTest, FreeCreditsAlternateBetweenTheNetworksAndPayWhatWasWatched) {
    mainAds.rewarded.fill = 1;
    MyLobby& lobby = OpenLobby();
    ASSERT_TRUE(Ads::MyKelvadADS->IsReadyShow());
    ASSERT_EQ(AdmobInfo::IsVideoLoaded, "Yes");
    EXPECT_EQ(lobby.Txt_MyCoins->GetText(), "10000");
    const std::pair<const char*, int64_t> presses[] = {
        {"Rewarded_Android", 13000}, {"main", 16000}, {"Rewarded_Android", 19000}};
    for (const auto& [network, credit] : presses) {
        SCOPED_TRACE(network);
        // Both have reloaded since the last video.
        for (int i = 0; i < 200 && !(Ads::MyKelvadADS->IsReadyShow() &&
                                     AdmobInfo::IsVideoLoaded == "Yes");
             ++i)
            Steps(1);
        Press(lobby, "BtnFreeCoins");
        EXPECT_EQ(Ads::Ads_mode, "Coins");
        Steps(2);
        if (std::string(network) == "main") {
            EXPECT_EQ(MainAdsSimulation::Showing(), AdKind::Rewarded);
        } else {
            EXPECT_EQ(VideoAdsSimulation::ShowingPlacement(), network);
        }
        WatchToTheEnd(lobby);
        ASSERT_TRUE(BoxShown(lobby));
        EXPECT_EQ(Message(lobby), "+ 3000 \n\n$：" + std::to_string(credit));
        EXPECT_TRUE(Shown(lobby.Cs_Tip->Btn_OK));
        EXPECT_FALSE(Shown(lobby.Cs_Tip->Btn_GO));
        EXPECT_FALSE(Shown(lobby.Cs_Tip->Btn_NO));
        EXPECT_EQ(GsData::MyCoins, credit);
        EXPECT_EQ(lobby.Txt_MyCoins->GetText(), std::to_string(credit));
        EXPECT_EQ(StoredCredit(), credit);
        lobby.Cs_Tip->MyBTN_OK();
        // Paid once: nothing more comes of the same video.
        Steps(50);
        EXPECT_EQ(GsData::MyCoins, credit);
    }
    EXPECT_EQ(FrontLedger::RewardsPaid, 3);
    EXPECT_EQ(FrontLedger::MainRewardsPaid, 1);
    EXPECT_EQ(FrontLedger::Rewards, 9000);
}

// Both networks' results waiting in one frame: 3000 now and 3000 in the next frame. A result
// that comes before any free-credit press of the process is not the lobby's to pay.
TEST_F(MyLobbyTest, OneRewardAFrameAndNoneBeforeAnyPress) {
    MyLobby& lobby = OpenLobby();
    KelvadAdsInfo::Ads_Flow = "ShowAds_OK";
    Steps(3);
    EXPECT_EQ(GsData::MyCoins, 10000);
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "ShowAds_OK");
    EXPECT_FALSE(BoxShown(lobby));

    Ads::Ads_mode = "Coins";
    AdmobInfo::IsVideoShowed = "Show_Ok";
    Steps(1);
    EXPECT_EQ(GsData::MyCoins, 13000);
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "");
    EXPECT_EQ(AdmobInfo::IsVideoShowed, "Show_Ok");
    Steps(1);
    EXPECT_EQ(GsData::MyCoins, 16000);
    EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
    EXPECT_EQ(Message(lobby), "+ 3000 \n\n$：16000");
    EXPECT_EQ(StoredCredit(), 16000);
    EXPECT_EQ(FrontLedger::MainRewardsPaid, 1);
}

// With no video on either network the press says so in the game's language with one OK button
// that only closes the box, pays nothing, and still marks the process as asking for coins.
TEST_F(MyLobbyTest, APressWithNoVideoAnywhereSaysSoInTheGamesLanguage) {
    const std::pair<int32_t, const char*> cases[] = {
        {1, "Sorry！No Ad Video. \n\nPlease try again later!"},
        {0, "目前無廣告!!\n\n並請開啟手機網路！"}};
    VideoAdsSimulation::Settings video;
    video.fill = 0;
    MyLobby& lobby = OpenLobby(video);
    for (const auto& [mode, text] : cases) {
        GsData::LanguageMode = mode;
        Press(lobby, "BtnFreeCoins");
        ASSERT_TRUE(BoxShown(lobby));
        EXPECT_EQ(Message(lobby), text);
        EXPECT_EQ(lobby.Cs_Tip->Go_Mode, "Nothing");
        EXPECT_TRUE(Shown(lobby.Cs_Tip->Btn_OK));
        EXPECT_FALSE(Shown(lobby.Cs_Tip->Btn_GO));
        EXPECT_FALSE(Shown(lobby.Cs_Tip->Btn_NO));
        EXPECT_EQ(Ads::Ads_mode, "Coins");
        lobby.Cs_Tip->MyBTN_OK();
        Steps(1);
        EXPECT_FALSE(BoxShown(lobby));
        EXPECT_EQ(GsData::MyCoins, 10000);
    }
}

// Play makes the table and takes the lobby away in the same frame; leaving the table makes a
// new lobby whose networks' turn starts afresh.
TEST_F(MyLobbyTest, PlayOpensTheTableAndLeavingItMakesAFreshLobby) {
    MyLobby& lobby = OpenLobby();
    lobby.Ads_mode = 1;
    Press(lobby, "BtnPlay");
    Steps(1);
    EXPECT_EQ(scene.FindRoot("GameMenu"), nullptr);
    GameObject* table = scene.FindRoot("Play_PinQuor");
    ASSERT_NE(table, nullptr);
    Cs_StartSpinUI& controller = *table->Find("Board/Spawner")->GetComponent<Cs_StartSpinUI>();
    Steps(10);
    controller.FUN_BTN_Exit();
    controller.Js_Tip->MyBTN_GO();
    for (int i = 0; i < 3000 && !scene.FindRoot("GameMenu"); ++i) Steps(1);
    GameObject* again = scene.FindRoot("GameMenu");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(scene.FindRoot("Play_PinQuor"), nullptr);
    EXPECT_EQ(Lobby(*again).Ads_mode, 0);
    Steps(1);
    EXPECT_EQ(Lobby(*again).Txt_MyCoins->GetText(), std::to_string(GsData::MyCoins));
}

// A free-credit video that ends around the frame the player presses play (the news may come
// before the lobby's turn in the frame, or after it): its 3000 is paid once, by the lobby or by
// the table, and the credit balances when the player is back in the lobby.
TEST_F(MyLobbyTest, AVideoEndingAsPlayIsPressedIsPaidOnce) {
    for (const auto thread : {VideoAdsSimulation::EventThread::Main,
                              VideoAdsSimulation::EventThread::Network}) {
        for (int offset = -2; offset <= 3; ++offset) {
            SCOPED_TRACE(testing::Message() << "play " << offset << " steps after the end, "
                                            << (thread == VideoAdsSimulation::EventThread::Main
                                                    ? "main thread"
                                                    : "network thread"));
            GsData::Reset();
            AdmobInfo::Reset();
            KelvadAdsInfo::Reset();
            FrontLedger::Reset();
            TableLedger::Reset();
            AppOpenAdManager::Reset();
            Ads::Ads_mode.clear();
            Cs_StartSpinUI::Play_PA = "PA_Init";
            VideoAdsSimulation::Settings video;
            video.thread = thread;
            MyLobby& lobby = OpenLobby(video);
            // On the network's thread loads and shows land a moment of real time later.
            for (int i = 0; i < 2000 && !Ads::MyKelvadADS->IsReadyShow(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Steps(1);
            }
            Press(lobby, "BtnFreeCoins");
            for (int i = 0; i < 2000 && !VideoAdsSimulation::IsShowing(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_TRUE(VideoAdsSimulation::IsShowing());
            if (offset < 0) {
                while (VideoAdsSimulation::ShowSecondsLeft() > -offset * 0.02 + 1e-6) Steps(1);
            } else {
                for (int i = 0; i < 1000 && VideoAdsSimulation::IsShowing(); ++i) Steps(1);
                Steps(offset);
            }
            if (scene.FindRoot("GameMenu")) Press(lobby, "BtnPlay");
            for (int i = 0; i < 100 && !scene.FindRoot("Play_PinQuor"); ++i) Steps(1);
            GameObject* table = scene.FindRoot("Play_PinQuor");
            ASSERT_NE(table, nullptr);
            Cs_StartSpinUI& controller =
                *table->Find("Board/Spawner")->GetComponent<Cs_StartSpinUI>();
            // On the network's thread the video's end comes a moment of real time later; on a
            // busy machine the steps would otherwise race past the exit before it is heard of.
            for (int i = 0; i < 2000 && KelvadAdsInfo::Ads_Flow == "ShowRewardAds"; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Steps(1);
            }
            Steps(100);
            if (controller.Tip->ActiveSelf()) controller.Js_Tip->MyBTN_OK();
            controller.FUN_BTN_Exit();
            controller.Js_Tip->MyBTN_GO();
            for (int i = 0; i < 3000 && !scene.FindRoot("GameMenu"); ++i) Steps(1);
            ASSERT_NE(scene.FindRoot("GameMenu"), nullptr);
            Steps(10);
            EXPECT_EQ(FrontLedger::RewardsPaid + TableLedger::RewardsPaid, 1);
            EXPECT_EQ(GsData::MyCoins, 10000 + FrontLedger::Payments() + TableLedger::Payments() -
                                           TableLedger::Bets);
            EXPECT_EQ(StoredCredit(), GsData::MyCoins);
            CloseAll();
        }
    }
}

// The link buttons open their own addresses, and only web addresses: a setting that is anything
// else is refused when the lobby starts and its button opens nothing.
TEST_F(MyLobbyTest, LinksOpenOnlyTheirOwnWebAddresses) {
    MyLobby& lobby = OpenLobby();
    const std::pair<const char*, std::string*> links[] = {
        {"BtnMoreGame", &lobby.MoreGameUrl}, {"BtnPolicy", &lobby.PolicyUrl},
        {"BtnGame1", &lobby.Game1Url},       {"BtnGame2", &lobby.Game2Url},
        {"BtnGame3", &lobby.Game3Url},       {"BtnGame4", &lobby.Game4Url},
        {"BtnGame5", &lobby.Game5Url}};
    for (const auto& [button, url] : links) {
        EXPECT_TRUE(url->starts_with("https://")) << button;
        Press(lobby, button);
        EXPECT_EQ(Device::LastOpenedURL(), *url) << button;
    }
    // A lobby whose settings were tampered with.
    GameObject& menu = scene.CreateObject("Tampered");
    MyLobby& bad = menu.AddComponent<MyLobby>();
    bad.PolicyUrl = "file:///etc/passwd";
    bad.Game1Url = "javascript:alert(1)";
    bad.MoreGameUrl = lobby.MoreGameUrl;
    bad.Game2Url = bad.Game3Url = bad.Game4Url = bad.Game5Url = lobby.Game2Url;
    Steps(1);
    const std::string errors = log.Text(Log::Level::Error);
    EXPECT_NE(errors.find("PolicyUrl 'file:///etc/passwd' is not an http or https address"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Game1Url 'javascript:alert(1)'"), std::string::npos) << errors;
    const std::string before = Device::LastOpenedURL();
    bad.BTN_Policy();
    bad.BTN_Down_Game1();
    EXPECT_EQ(Device::LastOpenedURL(), before);
}

// The lobby as a player sees it, in English and in Chinese: the green play button, the gold
// credit plate with the credit, the five game tiles, and the labels in the device language.
TEST_F(MyLobbyTest, TheLobbyIsDrawnInTheDeviceLanguage) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::English, "PLAY"}, {SystemLanguage::ChineseTraditional, "開始遊戲"}};
    for (const auto& [language, play] : cases) {
        SCOPED_TRACE(EnumName(language));
        Device::OverrideLanguage(language);
        MyLobby& lobby = OpenLobby();
        Steps(2);
        GameObject& menu = lobby.GetGameObject();
        EXPECT_EQ(menu.Find("UI/BtnPlay/Label")->GetComponent<Text>()->GetText(), play);
        const Picture shot = ShotOf(scene);
        ASSERT_GT(shot.width, 0);
        const Mean playButton = Region(shot, -100, -60, 200, 40);
        EXPECT_GT(playButton.g, playButton.r + 30);
        EXPECT_GT(playButton.g, playButton.b + 30);
        // The plate's gold rim, left of the credit, and its dark face around the digits.
        const Mean rim = Region(shot, -206, 60, 4, 60);
        EXPECT_GT(rim.r, rim.b + 60);
        EXPECT_LT(Region(shot, 100, 55, 80, 30).Light(), 60);
        // The credit's white digits in the middle of the plate.
        EXPECT_GT(Region(shot, -50, 55, 100, 30).Light(), Region(shot, 100, 55, 80, 30).Light());
        // The cherry tile is red, the clover tile green.
        const Mean cherry = Region(shot, -270, -300, 60, 50);
        EXPECT_GT(cherry.r, cherry.g + 50);
        const Mean clover = Region(shot, 90, -300, 60, 50);
        EXPECT_GT(clover.g, clover.r + 30);
        CloseAll();
    }
}

}  // namespace
