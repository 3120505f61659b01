#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Assets/Plugins/Credit.h"
#include "Assets/Scripts/Game/Cs_RollQuor.h"
#include "Assets/Scripts/Game/LabelNumbers.h"
#include "app/AutoPlayer.h"
#include "platform/ads/MainAds.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/app/Display.h"
#include "platform/audio/Audio.h"
#include "platform/core/TextLookup.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Pictures.h"
#include "support/TableFixture.h"

namespace {

using VideoAdsSimulation::ShowOutcome;

/// Whether every glyph of the label lies inside its rectangle, on one line.
::testing::AssertionResult FitsOnOneLine(Text& label) {
    const Rect box = label.LocalRect();
    const std::vector<UiVertex>& corners = label.Vertices();
    std::set<float> tops;  // each glyph quad's upper-left corner is its vertex 1
    for (size_t i = 0; i < corners.size(); ++i) {
        const float x = corners[i].position.x;
        if (x < box.x || x > box.x + box.w)
            return ::testing::AssertionFailure()
                   << "'" << label.GetText() << "' at size " << label.DrawnFontSize()
                   << " reaches x = " << x << " in a box of " << box.w;
        if (i % 4 == 1) tops.insert(corners[i].position.y);
    }
    if (tops.size() != 1)
        return ::testing::AssertionFailure()
               << "'" << label.GetText() << "' takes " << tops.size() << " lines";
    return ::testing::AssertionSuccess();
}

class TableTest : public TableFixture {
protected:
    std::string Label(const Text* text) const { return text ? text->GetText() : "?"; }
    std::string Message(Cs_StartSpinUI& table) const { return Label(table.Js_Tip->Tx_Note); }
    bool BoxShown(Cs_StartSpinUI& table) const { return table.Tip->ActiveSelf(); }
    static std::vector<GameObject*> CoinPopUps(const Cs_StartSpinUI& table) {
        std::vector<GameObject*> found;
        for (GameObject* child : table.MainCanvas->Children())
            if (child->Name() == "CoinBox_Add" && !child->IsDestroyed()) found.push_back(child);
        return found;
    }
    /// The rectangle of the object's graphic or rectangle on the canvas (unscaled objects).
    static Rect Area(const GameObject& object) {
        const Graphic* graphic = object.GetComponent<Graphic>();
        Rect r = graphic ? graphic->LocalRect() : object.GetComponent<RectTransform>()->LocalRect();
        r.x += object.Position().x;
        r.y += object.Position().y;
        return r;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    Picture Shot() const { return ShotOf(scene); }
};

TEST(LabelNumbersTest, GroupedHasThousandsSeparatorsAndTwoDigits) {
    const std::pair<int64_t, const char*> cases[] = {{0, "00"},
                                                     {7, "07"},
                                                     {12, "12"},
                                                     {999, "999"},
                                                     {1000, "1,000"},
                                                     {12345, "12,345"},
                                                     {1234567, "1,234,567"},
                                                     {-7, "-07"},
                                                     {-1234, "-1,234"},
                                                     {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(Grouped(value), text) << value;
}

TEST_F(TableTest, OpensWithTheStoredCounterAndTheFirstSpinTarget) {
    GsData::MyCoins = 2000000;
    Cs_StartSpinUI& table = Open(1, {}, 7);
    EXPECT_EQ(Quor_Data::MyCoins, 2000000);
    EXPECT_EQ(Quor_Data::BetMax, 10240);
    Steps(1);
    EXPECT_EQ(Quor_Data::TotalBet, 80);
    EXPECT_EQ(table.Ads_cnt, 6);  // the first pass through "PA_Init" counts a run
    EXPECT_EQ(Cs_StartSpinUI::Play_PA, "PA_Play");
    EXPECT_EQ(Label(table.Txt_MyCredit), "2000000");
    ASSERT_EQ(table.GetGameObject().Children().size(), 1u);
    EXPECT_EQ(table.GetGameObject().Children()[0]->Tag(), "Spin");
    Steps(39);
    EXPECT_EQ(table.GetGameObject().Children().size(), 2u);  // 40 steps after the first
}

TEST_F(TableTest, AFreshTableShowsRealSymbolsNotNineEqualPlaceholders) {
    for (uint64_t seed : {1, 5, 9}) {
        SCOPED_TRACE(seed);
        Cs_StartSpinUI& table = Open(seed);
        Steps(1);
        std::map<const Sprite*, int> shown, above;
        for (const Cs_RollQuor* cell : table.Js_Roll) {
            ++shown[cell->Roll_Img[1]->GetSprite()];
            ++above[cell->Roll_Img[0]->GetSprite()];
        }
        for (const auto& [sprite, count] : shown) {
            const auto at = std::find(table.Roll_Tx.begin(), table.Roll_Tx.end(), sprite);
            ASSERT_NE(at, table.Roll_Tx.end());
            EXPECT_EQ((at - table.Roll_Tx.begin()) % 2, 0) << "a lit picture before any win";
        }
        EXPECT_GT(shown.size(), 1u);
        EXPECT_GT(above.size(), 1u) << "the pictures the first spin rolls in";
        CloseAll();
    }
}

TEST_F(TableTest, EveryNumberLabelFitsItsBoxUpToTheTopCredit) {
    GsData::MyCoins = Credit::kMax;
    Cs_StartSpinUI& table = Open();
    Steps(1);
    ASSERT_EQ(Label(table.Txt_MyCredit), Plain(Credit::kMax));
    EXPECT_TRUE(FitsOnOneLine(*table.Txt_MyCredit));
    table.FUN_BTN_SPIN();
    Steps(3);
    ASSERT_EQ(Label(table.Txt_MyCredit), Grouped(Credit::kMax - 80)) << "a ball was paid for";
    EXPECT_TRUE(FitsOnOneLine(*table.Txt_MyCredit));
    for (Text* label : {table.Txt_MyCredit, table.Txt_TotalBet, table.Txt_WinScore,
                        table.Txt_SpinCnt, table.Txt_NowTotalBet}) {
        for (const std::string& text : {Plain(Credit::kMax), Grouped(Credit::kMax)}) {
            label->SetText(text);
            EXPECT_TRUE(FitsOnOneLine(*label)) << label->GetGameObject().Parent()->Name();
        }
        label->SetText("80");
        EXPECT_EQ(label->DrawnFontSize(), label->FontSize()) << "a short number keeps its size";
    }
}

TEST_F(TableTest, TheSideBoxesStandBetweenTheRailsAndTheReels) {
    Open();
    Steps(1);
    // The rails are upright: only their width counts, and it is not scaled.
    const Rect left = Area(*root->Find("Board/RailLeft"));
    const Rect right = Area(*root->Find("Board/RailRight"));
    const Rect reels = Area(*root->Find("UI/Reels/Frame"));
    for (const char* box : {"UI/SpinCount", "UI/SpinBet"}) {
        SCOPED_TRACE(box);
        for (const char* part : {"BG", "Caption", "Value"}) {
            SCOPED_TRACE(part);
            const Rect area = Area(*root->Find(std::string(box) + "/" + part));
            EXPECT_GE(area.x, left.x + left.w);
            EXPECT_LE(area.x + area.w, right.x);
            EXPECT_FALSE(Overlap(area, reels));
        }
    }
}

// The table's fixed labels come from the text table of the device language.
TEST_F(TableTest, FixedLabelsFollowTheDeviceLanguage) {
    const struct {
        SystemLanguage device;
        const char* credit;
        const char* spinBet;
    } cases[] = {{SystemLanguage::Chinese, "分数", "本轮押注"},
                 {SystemLanguage::ChineseTraditional, "分數", "本輪押注"},
                 {SystemLanguage::ChineseSimplified, "CREDIT", "SPIN BET"},
                 {SystemLanguage::Japanese, "CREDIT", "SPIN BET"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credit);
        Device::OverrideLanguage(c.device);
        Open();
        Steps(1);
        EXPECT_EQ(Label(root->Find("UI/Credit/Caption")->GetComponent<Text>()), c.credit);
        EXPECT_EQ(Label(root->Find("UI/SpinBet/Caption")->GetComponent<Text>()), c.spinBet);
        CloseAll();
    }
    Device::OverrideLanguage(std::nullopt);
    EXPECT_EQ(log.Text(Log::Level::Error), "");
}

TEST_F(TableTest, ASpinGoesFromTheQueueToTheStoredCredit) {
    Cs_StartSpinUI& table = Open();
    Steps(1);
    const int64_t before = Quor_Data::MyCoins;
    Quor_Data::NoWin_Cnt = 5;  // the pity line makes this spin win
    QueueSpin(160);
    ASSERT_TRUE(RunUntil("PA_Roll"));
    EXPECT_EQ(Quor_Data::NeedSpin_Cnt, 0);
    EXPECT_EQ(Label(table.Txt_NowTotalBet), "160");
    const int64_t win = Quor_Data::WinScore;
    ASSERT_GT(win, 0);
    // The reels stop one after another; the last 292 steps after the start.
    const uint64_t rolled = scene.FixedStepCount();
    ASSERT_TRUE(RunUntil("PA_ShowWin"));
    EXPECT_EQ(scene.FixedStepCount() - rolled, 292u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(table.Js_Roll[i]->Roll_Box->GetGameObject().ActiveSelf(),
                  Quor_Data::Roll_Win[i] == 1);
    ASSERT_TRUE(RunUntil("PA_Init"));
    EXPECT_EQ(Quor_Data::MyCoins, before + win);
    EXPECT_EQ(StoredCredit(), before + win);
    EXPECT_EQ(TableLedger::Wins, win);
    ASSERT_TRUE(RunUntil("PA_Play"));
}

TEST_F(TableTest, AWinlessSpinGoesStraightToInitAndCountsARun) {
    Cs_StartSpinUI& table = Open(1, {}, 50);
    Steps(1);
    for (int spin = 0; spin < 20; ++spin) {
        QueueSpin(80);
        ASSERT_TRUE(RunUntil("PA_Roll"));
        if (Quor_Data::WinScore != 0) {
            ASSERT_TRUE(RunUntil("PA_Play"));
            continue;
        }
        const int32_t counter = table.Ads_cnt;
        const int64_t credit = Quor_Data::MyCoins;
        ASSERT_TRUE(RunUntil("PA_Init"));
        EXPECT_EQ(table.Roll_Audio->Clip, table.RollStop);
        Steps(1);
        EXPECT_EQ(Cs_StartSpinUI::Play_PA, "PA_Play");
        EXPECT_EQ(table.Ads_cnt, counter - 1);
        EXPECT_EQ(Quor_Data::MyCoins, credit);
        return;
    }
    FAIL() << "twenty spins in a row won";
}

TEST_F(TableTest, CountUpLengths) {
    Cs_StartSpinUI& table = Open();
    Steps(1);
    const std::pair<int64_t, int> cases[] = {{1, 1},    {10, 10},   {11, 1},     {100, 10},
                                             {250, 20}, {1000, 60}, {12345, 125}};
    for (const auto& [win, steps] : cases) {
        SCOPED_TRACE(win);
        const int64_t before = Quor_Data::MyCoins;
        Quor_Data::WinScore = win;
        table.NeedAddScore = win;
        int taken = 0;
        while (!table.AddScore()) ASSERT_LT(++taken, 1000);
        EXPECT_EQ(taken + 1, steps);
        EXPECT_EQ(Quor_Data::MyCoins, before + win);
    }
}

TEST_F(TableTest, ThreeCoinBoxesInOneStepArePaidInThreeSteps) {
    Cs_StartSpinUI& table = Open();
    Steps(1);
    const int64_t before = Quor_Data::MyCoins;
    Quor_Data::MyCoinBoxWin.push_back({5, 80});
    Quor_Data::MyCoinBoxWin.push_back({1, 160});
    Quor_Data::MyCoinBoxWin.push_back({10, 80});
    const int64_t paid[] = {400, 560, 1360};
    for (int64_t total : paid) {
        Steps(1);
        EXPECT_EQ(Quor_Data::MyCoins, before + total);
        EXPECT_EQ(StoredCredit(), before + total);
    }
    EXPECT_EQ(TableLedger::CoinBoxesPaid, 3);
    const std::vector<GameObject*> popUps = CoinPopUps(table);
    ASSERT_EQ(popUps.size(), 1u) << "rewards in a row add up on one label";
    EXPECT_EQ(Label(popUps[0]->Find("Label")->GetComponent<Text>()), "+ 1360");
    Steps(31);
    EXPECT_TRUE(CoinPopUps(table).empty());
    // A reward after the label has gone gets a label of its own.
    Quor_Data::MyCoinBoxWin.push_back({3, 80});
    Steps(1);
    ASSERT_EQ(CoinPopUps(table).size(), 1u);
    EXPECT_EQ(Label(CoinPopUps(table)[0]->Find("Label")->GetComponent<Text>()), "+ 240");
}

TEST_F(TableTest, TheCoinPopUpRisesClearOfTheReelsAndTheBoxes) {
    Cs_StartSpinUI& table = Open();
    Steps(1);
    Quor_Data::MyCoinBoxWin.push_back({10, 40960});
    Steps(1);
    ASSERT_EQ(CoinPopUps(table).size(), 1u);
    GameObject& pop = *CoinPopUps(table)[0];
    EXPECT_TRUE(FitsOnOneLine(*pop.Find("Label")->GetComponent<Text>()));
    for (int step = 0; step < 31; ++step) {
        const Rect area = Area(pop);
        for (const char* other : {"UI/Reels/Frame", "UI/Credit/BG", "UI/Credit/Caption",
                                  "UI/SpinCount/BG", "UI/SpinCount/Caption", "UI/TopBar"}) {
            ASSERT_FALSE(Overlap(area, Area(*root->Find(other)))) << other << ", step " << step;
        }
        Steps(1);
    }
}

struct MissionCase {
    const char* name;
    bool videoAd;
    friend void PrintTo(const MissionCase& c, std::ostream* out) { *out << c.name; }
};

class MissionTest : public TableTest, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(MissionTest, TheSecondRunPaysTheMissionBonus) {
    GsData::LanguageMode = 1;
    Cs_StartSpinUI& table = Open(3, {.initializationSucceeds = GetParam().videoAd}, -1);
    Steps(1);
    EXPECT_EQ(store.GetInt("Ads_cnt"), 1);  // stored fresh as 2, then the table's first pass
    Steps(200);                             // the video network has its ads loaded by now
    const int64_t before = Quor_Data::MyCoins;
    Quor_Data::NoWin_Cnt = 5;
    QueueSpin(80);
    ASSERT_TRUE(RunUntil("PA_Ads_cnt02"));
    EXPECT_EQ(Quor_Data::MyCoins, before + Quor_Data::WinScore + 2000);
    EXPECT_TRUE(table.WaitUI->ActiveSelf());
    if (!GetParam().videoAd) {
        ASSERT_TRUE(RunUntil("PA_Play", 200));
        EXPECT_FALSE(BoxShown(table));
        EXPECT_EQ(store.GetInt("Ads_cnt"), 2);
        return;
    }
    ASSERT_TRUE(RunUntil("PA_WaitAD", 200));
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "Video_ShowAds");
    EXPECT_EQ(table.Ads_mode, 1);
    ASSERT_TRUE(RunUntil("PA_Ads_cnt", 1000));
    EXPECT_TRUE(BoxShown(table));
    EXPECT_EQ(Message(table), "Mission Completed!!2 Run Ok!\n\n+ 2000");
    Steps(50);
    EXPECT_EQ(Cs_StartSpinUI::Play_PA, "PA_Ads_cnt");  // waits for the player
    table.Js_Tip->MyBTN_OK();
    Steps(1);
    EXPECT_EQ(Cs_StartSpinUI::Play_PA, "PA_Play");
    EXPECT_FALSE(BoxShown(table));
}

// A player who leaves between a mission's bonus and its ad finds the next table's mission
// afresh: the table entered counts a run of a new mission and pays nothing.
TEST_F(TableTest, AMissionPaidAsThePlayerLeavesIsNotPaidAgain) {
    Cs_StartSpinUI& table = Open(1, {}, 1);  // the entry's run completes the mission
    Steps(1);
    ASSERT_EQ(Cs_StartSpinUI::Play_PA, "PA_Ads_cnt02");
    ASSERT_EQ(TableLedger::MissionsPaid, 1);
    table.FUN_BTN_Exit();
    table.Js_Tip->MyBTN_GO();
    for (int i = 0; i < 500 && scene.FindRoot("Play_PinQuor"); ++i) Steps(1);
    ASSERT_EQ(scene.FindRoot("Play_PinQuor"), nullptr);
    EXPECT_EQ(store.GetInt("Ads_cnt"), 0);  // the bonus paid, the reset not yet made
    CloseAll();
    Cs_StartSpinUI::Play_PA = "PA_Init";
    Cs_StartSpinUI& next = Open(2, {}, -1);
    Steps(1);
    EXPECT_EQ(TableLedger::MissionsPaid, 1);
    EXPECT_EQ(Cs_StartSpinUI::Play_PA, "PA_Play");
    EXPECT_EQ(next.Ads_cnt, next.Ads_NeedCnt - 1);
    EXPECT_EQ(store.GetInt("Ads_cnt"), next.Ads_NeedCnt - 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAnAd, MissionTest,
                         ::testing::Values(MissionCase{"VideoAd", true},
                                           MissionCase{"NoAd", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Either network serves the table's mission ads and its exit ad; with both ready, the two take
// turns as the table's toggle says (mission: the video network first; exit: the main one on 0).
TEST_F(TableTest, MissionAndExitAdsComeFromEitherNetwork) {
    struct Case {
        const char* name;
        bool video, main;
        std::vector<std::string> served;  // two missions, then the exit
    };
    const Case cases[] = {{"MainOnly", false, true, {"main", "main", "main"}},
                          {"VideoOnly", true, false, {"video", "video", "video"}},
                          {"Both", true, true, {"video", "main", "main"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cs_StartSpinUI::Play_PA = "PA_Init";
        AdmobInfo::Reset();
        KelvadAdsInfo::Reset();
        mainAds.interstitial.fill = c.main ? 1 : 0;
        Cs_StartSpinUI& table = Open(3, {.initializationSucceeds = c.video});
        Steps(300);  // both networks have their ads loaded
        // Which network the request of this step went to.
        const auto served = [&](std::string_view waiting) -> std::string {
            KelvadAdsInfo::Ads_Flow = "";
            if (!RunUntil(waiting, 400)) return "none";
            if (KelvadAdsInfo::Ads_Flow == "Video_ShowAds") return "video";
            return MainAdsSimulation::Showing() == MainAdsSimulation::AdKind::Interstitial
                       ? "main"
                       : "neither";
        };
        std::vector<std::string> seen;
        for (int mission = 0; mission < 2; ++mission) {
            table.Ads_cnt = 1;  // this run completes the mission
            Cs_StartSpinUI::ChangePlayFlow("PA_Init");
            seen.push_back(served("PA_WaitAD"));
            ASSERT_TRUE(RunUntil("PA_Ads_cnt", 2000));
            table.Js_Tip->MyBTN_OK();
            Steps(600);  // the ad ends and the network loads another
        }
        table.FUN_BTN_Exit();
        table.Js_Tip->MyBTN_GO();
        seen.push_back(served("ExitGame"));
        EXPECT_EQ(seen, c.served);
        ASSERT_TRUE(RunUntil("PA_Init", 2000));
        Steps(1);
        EXPECT_EQ(scene.FindRoot("Play_PinQuor"), nullptr);
        CloseAll();
    }
}

TEST_F(TableTest, TheAdScreensSpeakTheDeviceLanguage) {
    const struct {
        SystemLanguage device;
        std::vector<std::string> words;  // title, caption, skip button, banner
    } cases[] = {
        {SystemLanguage::Chinese, {"广告", "秒后结束", "跳过 ▶", "广告 · 赞助"}},
        {SystemLanguage::ChineseTraditional, {"廣告", "秒後結束", "跳過 ▶", "廣告 · 贊助"}},
        {SystemLanguage::English, {"ADVERTISEMENT", "SECONDS LEFT", "SKIP ▶", "Ad · Sponsored"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0]);
        Device::OverrideLanguage(c.device);
        Cs_StartSpinUI::Play_PA = "PA_Init";
        KelvadAdsInfo::Reset();
        Cs_StartSpinUI& table = Open(3);
        Steps(300);         // the video network has its ad loaded
        table.Ads_cnt = 1;  // this run completes the mission, and its ad shows
        Cs_StartSpinUI::ChangePlayFlow("PA_Init");
        ASSERT_TRUE(RunUntil("PA_WaitAD", 400));
        Steps(1);
        GameObject& machinery = *scene.FindRoot("Startup")->Find("AdMachinery");
        GameObject& panel = *machinery.Find("VideoAdPanel");
        ASSERT_TRUE(panel.ActiveSelf());
        for (const char* dressed : {"Card", "Card/Badge", "Skip"})
            EXPECT_NE(panel.Find(dressed)->GetComponent<Image>()->GetSprite(), nullptr)
                << dressed << " wears the table's picture";
        std::vector<std::string> words;
        for (const char* path : {"Card/Badge/Title", "Card/Caption", "Skip/Label"})
            words.push_back(Label(panel.Find(path)->GetComponent<Text>()));
        words.push_back(Label(machinery.Find("MainAdBanner/Label")->GetComponent<Text>()));
        EXPECT_EQ(words, c.words);
        CloseAll();
        EXPECT_EQ(TextLookup::Find("AdTitle", "-"), "-") << "the texts go with their scene";
    }
    Device::OverrideLanguage(std::nullopt);
}

TEST_F(TableTest, AMissionAdThatNeverEndsStopsWaitingAfterABoundedTime) {
    Cs_StartSpinUI& table = Open(3, {.showSeconds = 5.0}, 1);
    VideoAdsSimulation::ScriptShows({ShowOutcome::Failed});
    Steps(1);
    EXPECT_EQ(Cs_StartSpinUI::Play_PA, "PA_Ads_cnt02");  // the counter of 1 ran out at once
    ASSERT_TRUE(RunUntil("PA_WaitAD", 200));
    const float asked = scene.Time();
    ASSERT_TRUE(RunUntil("PA_Ads_cnt", 3000));
    EXPECT_NEAR(scene.Time() - asked, 31.0, 0.1);
    EXPECT_TRUE(BoxShown(table));

    // The failed show was reloaded meanwhile: the next mission's video plays, and the table
    // waits for its end only.
    table.Js_Tip->MyBTN_OK();
    QueueSpin(80);
    QueueSpin(80);
    ASSERT_TRUE(RunUntil("PA_WaitAD", 3000));
    const float askedAgain = scene.Time();
    ASSERT_TRUE(RunUntil("PA_Ads_cnt", 3000));
    EXPECT_NEAR(scene.Time() - askedAgain, 5.0, 0.1);
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "Video_ShowAds_OK");
}

TEST_F(TableTest, BothRewardFlagsPayTwiceInTwoSteps) {
    Cs_StartSpinUI& table = Open();
    Steps(1);
    table.FUN_BTN_SPIN();
    Quor_Data::TotalBet = 640;
    const int64_t before = Quor_Data::MyCoins;
    KelvadAdsInfo::Ads_Flow = "ShowAds_OK";
    AdmobInfo::IsVideoShowed = "Show_Ok";
    Steps(1);
    EXPECT_EQ(Quor_Data::MyCoins, before + 3000);
    EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "");
    EXPECT_EQ(AdmobInfo::IsVideoShowed, "Show_Ok");
    Steps(1);
    EXPECT_EQ(Quor_Data::MyCoins, before + 6000);
    EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
    EXPECT_EQ(Message(table), "+ 3000 \n\n$：" + std::to_string(before + 6000));
    EXPECT_EQ(Quor_Data::TotalBet, 80);
    EXPECT_FALSE(table.IsSpinBall);
    EXPECT_EQ(StoredCredit(), before + 6000);
}

struct ShortCase {
    const char* name;
    bool videoReady;  // the video network's rewarded unit
    bool mainReady;   // the main network's rewarded video
    friend void PrintTo(const ShortCase& c, std::ostream* out) { *out << c.name; }
};

class ShortCreditTest : public TableTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortCreditTest, ShortCreditStopsAutoFireAndOffersAVideoWhenOneIsReady) {
    const ShortCase& c = GetParam();
    GsData::MyCoins = 100;
    mainAds.rewarded.fill = c.mainReady ? 1 : 0;
    Cs_StartSpinUI& table = Open(5, {.initializationSucceeds = c.videoReady});
    Steps(200);
    table.FUN_BTN_SPIN();
    Steps(2);
    EXPECT_EQ(Quor_Data::MyCoins, 20);  // the first ball, on the second step
    EXPECT_EQ(TableLedger::BallsFired, 1);
    Steps(200);  // the next ball is due but the credit is short
    EXPECT_FALSE(table.IsSpinBall);
    EXPECT_TRUE(table.BTN_Spin->GetGameObject().ActiveSelf());
    EXPECT_EQ(TableLedger::BallsFired, 1);
    EXPECT_EQ(BoxShown(table), c.videoReady || c.mainReady);
    if (!BoxShown(table)) return;
    EXPECT_EQ(table.Js_Tip->Go_Mode, "AdsPoint");
    table.Js_Tip->MyBTN_GO();
    // With both ready, the first offer of a process goes to the video network.
    if (c.videoReady) {
        EXPECT_EQ(KelvadAdsInfo::Ads_Flow, "ShowRewardAds");
    } else {
        EXPECT_EQ(AdmobInfo::IsVideoLoaded, "Show");
    }
    Steps(400);  // the video plays to its end
    EXPECT_GE(Quor_Data::MyCoins, 3020);
    EXPECT_EQ(TableLedger::RewardsPaid, 1);
    EXPECT_EQ(TableLedger::MainRewardsPaid, c.videoReady ? 0 : 1);
    EXPECT_EQ(table.Js_Tip->Go_Mode, "Nothing");
}

INSTANTIATE_TEST_SUITE_P(Video, ShortCreditTest,
                         ::testing::Values(ShortCase{"VideoReady", true, false},
                                           ShortCase{"MainReady", false, true},
                                           ShortCase{"BothReady", true, true},
                                           ShortCase{"NoneReady", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, ConfirmedExitDuringTheCountUpPaysTheRestAndLeaves) {
    Cs_StartSpinUI& table = Open();
    Steps(1);
    Quor_Data::NoWin_Cnt = 5;
    QueueSpin(80);
    ASSERT_TRUE(RunUntil("PA_AddCoin"));
    Steps(2);
    const int64_t owed = table.NeedAddScore;
    ASSERT_GT(owed, 0);
    table.FUN_BTN_Exit();
    EXPECT_EQ(table.Js_Tip->Go_Mode, "GoLobby");
    const int64_t atPress = Quor_Data::MyCoins;
    EXPECT_EQ(GsData::MyCoins, atPress);
    table.Js_Tip->MyBTN_GO();
    Steps(1);
    EXPECT_EQ(Quor_Data::MyCoins, atPress + owed);
    EXPECT_EQ(StoredCredit(), atPress + owed);
    // No ad is ready on the main network and the video network has its interstitial: it shows.
    ASSERT_TRUE(RunUntil("ExitGame", 200));
    ASSERT_TRUE(RunUntil("PA_Init", 1000));
    Steps(1);
    EXPECT_EQ(scene.FindRoot("Play_PinQuor"), nullptr);
    EXPECT_EQ(GsData::MyCoins, Quor_Data::MyCoins);  // copied again when the table went
    EXPECT_EQ(Quor_Data::NeedSpin_Cnt, 0);
}

// A winning spin counts as one as soon as its win is owed: a player who leaves while the reels
// roll is paid the win, and the books count the spin that paid it.
TEST_F(TableTest, AWinningSpinIsCountedWhenItsWinIsOwed) {
    Cs_StartSpinUI& table = Open();
    Steps(1);
    Quor_Data::NoWin_Cnt = 5;
    QueueSpin(80);
    ASSERT_TRUE(RunUntil("PA_Roll"));
    ASSERT_GT(table.NeedAddScore, 0);
    EXPECT_EQ(TableLedger::WinningSpins, 1);
    table.FUN_BTN_Exit();
    table.Js_Tip->MyBTN_GO();
    for (int i = 0; i < 2000 && scene.FindRoot("Play_PinQuor"); ++i) Steps(1);
    ASSERT_EQ(scene.FindRoot("Play_PinQuor"), nullptr);
    EXPECT_EQ(TableLedger::SpinsPlayed, 1);
    EXPECT_EQ(TableLedger::WinningSpins, 1);
    EXPECT_GT(TableLedger::Wins, 0);
}

TEST_F(TableTest, SpawnerOddsOutsideAndInsideBonusTime) {
    Cs_StartSpinUI& table = Open(11);
    Steps(1);
    auto sample = [&](int spawns, bool bonus) {
        std::map<std::string, int> kinds;
        for (int i = 0; i < spawns; ++i) {
            if (bonus) table.BonusTime = 5;
            table.cnt = 1;
            table.AutoAddItem();
            GameObject* item = table.GetGameObject().Children().back();
            kinds[item->Name()]++;
            scene.Destroy(*item);
            if (i % 200 == 0) Steps(1);  // let the destructions happen
        }
        return kinds;
    };
    // 20000 spawns: a share p has a standard deviation of sqrt(p(1-p)/20000), at most 0.0036;
    // the tolerance is five of them.
    const int n = 20000;
    auto normal = sample(n, false);
    auto share = [&](auto& kinds, const char* name) { return kinds[name] / double(n); };
    EXPECT_NEAR(share(normal, "StartSpin"), 0.68, 0.018);
    EXPECT_NEAR(share(normal, "NoSpin"), 0.17, 0.018);
    EXPECT_NEAR(share(normal, "CoinBox_x1"), 0.15 * 0.75, 0.018);
    EXPECT_NEAR(share(normal, "CoinBox_x10"), 0.15 * 0.05, 0.005);
    EXPECT_EQ(Label(table.Txt_BonusTime), "");
    auto bonus = sample(n, true);
    EXPECT_EQ(bonus["StartSpin"] + bonus["NoSpin"], 0);
    EXPECT_NEAR(share(bonus, "CoinBox_x1"), 0.50, 0.018);
    EXPECT_NEAR(share(bonus, "CoinBox_x3"), 0.30, 0.018);
    EXPECT_NEAR(share(bonus, "CoinBox_x5"), 0.15, 0.018);
    EXPECT_NEAR(share(bonus, "CoinBox_x10"), 0.05, 0.018);
    EXPECT_EQ(Label(table.Txt_BonusTime), "Bonus Time !!");
}

TEST_F(TableTest, BonusTimeGivesCoinBoxesAndFasterBalls) {
    Cs_StartSpinUI& table = Open(2);
    Steps(1);
    table.BonusTime = 30;
    table.FUN_BTN_SPIN();
    int boxes = 0, others = 0;
    uint64_t lastBall = 0;
    std::vector<uint64_t> gaps;
    while (table.BonusTime > 0) {
        const int64_t fired = TableLedger::BallsFired;
        Steps(1);
        if (TableLedger::BallsFired > fired) {
            if (lastBall) gaps.push_back(scene.FixedStepCount() - lastBall);
            lastBall = scene.FixedStepCount();
        }
        if (table.cnt == 40) {  // spawned this step
            const bool box = table.GetGameObject().Children().back()->CompareTag("CoinBox");
            (box ? boxes : others)++;
            EXPECT_EQ(Label(table.Txt_BonusTime), "Bonus Time !!");
        }
        ASSERT_LT(scene.FixedStepCount(), 2000u);
    }
    EXPECT_EQ(boxes, 30);
    EXPECT_EQ(others, 0);
    Steps(40);
    EXPECT_EQ(Label(table.Txt_BonusTime), "");  // cleared by the first normal spawn
    ASSERT_FALSE(gaps.empty());
    for (uint64_t gap : gaps) EXPECT_EQ(gap, 41u);
}

TEST_F(TableTest, ScreenshotShowsReelsBoardAndButtons) {
    Open();
    Steps(5);
    const Picture shot = Shot();
    ASSERT_GT(shot.width, 0);
    // The reel cells are white under their symbols; the board below is a dark night sky.
    EXPECT_GT(Region(shot, -110, 115, 220, 220).Light(), 120);
    const Mean board = Region(shot, -200, -360, 400, 200);
    EXPECT_LT(board.Light(), 90);
    EXPECT_GT(board.b, board.g);
    // The spin button is green, the top bar purple.
    const Mean spin = Region(shot, -60, -404, 120, 36);
    EXPECT_GT(spin.g, spin.r + 30);
    EXPECT_GT(spin.g, spin.b + 30);
    const Mean bar = Region(shot, -300, 462, 600, 14);
    EXPECT_GT(bar.b, bar.g + 20);
    EXPECT_GT(bar.r, bar.g);
}

// The main network's banner takes the strip along the bottom edge, which the table leaves free:
// every button stands whole above it.
TEST_F(TableTest, ScreenshotShowsTheBannerStripBelowTheButtons) {
    mainAds.banner.fill = 1;
    Open();
    Steps(60);                      // the main network has started
    AdmobInfo::BannerCmd = "Load";  // as the loading screen asks when it hands over
    Steps(60);
    ASSERT_TRUE(MainAdsSimulation::VisibleBanner().has_value());
    const Picture shot = Shot();
    ASSERT_GT(shot.width, 0);
    // The strip is light from edge to edge, 50 units up from the bottom (its label in the
    // middle).
    for (float left : {-318.0f, -200.0f, 120.0f, 240.0f}) {
        const Mean strip = Region(shot, left, -478, 76, 46);
        EXPECT_GT(strip.Light(), 200) << left;
    }
    // Above it the night sky of the board shows between the buttons.
    EXPECT_LT(Region(shot, -160, -428, 60, 70).Light(), 90);
    // The spin button is green down to its lower edge, and no button reaches the strip.
    const Mean spin = Region(shot, -60, -422, 120, 70);
    EXPECT_GT(spin.g, spin.r + 30);
    EXPECT_GT(spin.g, spin.b + 30);
    for (const char* name : {"BtnBet", "BtnSpin", "BtnSound", "BtnExit"}) {
        const GameObject& button = *root->Find(std::string("UI/") + name);
        const Rect rect = button.GetComponent<Image>()->LocalRect();
        EXPECT_GE(button.LocalPosition().y + rect.y, -430 + 4) << name;
    }
}

// The board plays well: balls stay on the board until they leave through the bottom or strike a
// target, none gets stuck, and a fair share of them strike targets.
TEST_F(TableTest, BallsStrikeTargetsOrLeaveThroughTheBottomOnly) {
    Cs_StartSpinUI& table = Open(6);
    GsData::MyCoins = Quor_Data::MyCoins = 100000000;
    Steps(1);
    table.FUN_BTN_SPIN();
    GameObject* balls = table.FireObj;
    struct Seen {
        uint64_t born;
        Vec3 last;
    };
    std::map<GameObject*, Seen> alive;
    int struck = 0, fellThrough = 0;
    uint64_t longest = 0;
    for (int step = 0; step < 30000; ++step) {
        Steps(1);
        if (table.Tip->ActiveSelf()) table.Js_Tip->CloseMsgTip();  // missions: play on
        if (!table.IsSpinBall) table.FUN_BTN_SPIN();
        std::map<GameObject*, Seen> now;
        for (GameObject* ball : balls->Children()) {
            const Vec3 p = ball->Position();
            ASSERT_GE(p.x, -312);
            ASSERT_LE(p.x, 312);
            ASSERT_LE(p.y, 120) << "a ball rose above the launcher";
            auto it = alive.find(ball);
            now[ball] = {it == alive.end() ? scene.FixedStepCount() : it->second.born, p};
            longest = std::max(longest, scene.FixedStepCount() - now[ball].born);
        }
        for (const auto& [ball, seen] : alive)
            if (!now.contains(ball)) (seen.last.y < -360 ? fellThrough : struck)++;
        alive.swap(now);
    }
    const int ended = struck + fellThrough;
    ASSERT_GT(ended, 100);
    EXPECT_GT(struck, ended / 3) << struck << " of " << ended << " struck a target";
    EXPECT_GT(fellThrough, 0);
    EXPECT_LT(longest, 15 * 50u) << "a ball stayed " << longest << " steps on the board";
}

/// One scripted game from a fresh process state, from the loading screen to two minutes of
/// play, summed up ball for ball.
class SeededGame : public TableFixture {
public:
    void TestBody() override {}
    std::vector<int64_t> Play(uint64_t seed) {
        registry.Register<AutoPlayer>("AutoPlayer");
        Launch(seed);
        scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        Steps(6000);
        std::vector<int64_t> state = {Quor_Data::MyCoins,      TableLedger::Bets,
                                      TableLedger::BallsFired, TableLedger::SpinsPlayed,
                                      TableLedger::Wins,       TableLedger::CoinBoxes};
        for (GameObject* ball : scene.FindRoot("Play_PinQuor")->Find("Board/Balls")->Children())
            state.push_back(static_cast<int64_t>(ball->Position().y * 1000));
        return state;
    }
};

// Headless runs repeat exactly: the same seed gives the same game, ball for ball.
TEST(TableRepeatTest, TheSameSeedPlaysTheSameGame) {
    const auto first = SeededGame().Play(9);
    EXPECT_EQ(SeededGame().Play(9), first);
    EXPECT_NE(SeededGame().Play(10), first);
}

}  // namespace
