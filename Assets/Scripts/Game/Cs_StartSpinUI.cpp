// The table's set-up, its buttons and auto-fire.
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"

#include "Assets/Plugins/Ads.h"
#include "Assets/Plugins/Credit.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Scripts/Cs_MsgTip.h"
#include "Assets/Scripts/Game/Cs_FireStation.h"
#include "Assets/Scripts/Game/Cs_RollQuor.h"
#include "Assets/Scripts/Game/LabelNumbers.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/AssetCodecs.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

/// Everything the table makes while it plays. One that did not load would fail in the middle of
/// play, and a ball that cannot be made would be paid for and never fall.
constexpr std::string_view kPlayTemplates[] = {
    "Prefabs/Ball2D",      "Prefabs/StartSpin",   "Prefabs/NoSpin",
    "Prefabs/CoinBox_x1",  "Prefabs/CoinBox_x3",  "Prefabs/CoinBox_x5",
    "Prefabs/CoinBox_x10", "Prefabs/CoinBox_Add", "Quorvale/Prefabs/BigWin01"};

}  // namespace

void Cs_StartSpinUI::ChangePlayFlow(std::string_view state) {
    Log::Info(Play_PA + "-->" + std::string(state));
    Play_PA = state;
}

void Cs_StartSpinUI::Awake() {
    GameObject& self = GetGameObject();
    Roll_Audio = &self.AddComponent<AudioSource>();
    Roll_Audio->RolloffMode = AudioSource::Rolloff::Linear;
    Roll_Audio->Volume = 0.5f;
    Sound_Audio = &self.AddComponent<AudioSource>();
    Sound_Audio->RolloffMode = AudioSource::Rolloff::Linear;
    Sound_Audio1 = &self.AddComponent<AudioSource>();
    Sound_Audio1->RolloffMode = AudioSource::Rolloff::Linear;
    Quor_Data::MyCoins = GsData::MyCoins;
    RaiseBetMax();
    for (std::string_view path : kPlayTemplates) {
        if (GetScene().CheckTemplate(path)) continue;
        Log::Error("The table cannot open: '" + std::string(path) +
                   ".json' or what it names does not load");
        if (MainGameObj) GetScene().Destroy(*MainGameObj);
        return;
    }
}

void Cs_StartSpinUI::Start() {
    for (int32_t i = 0; i < 9; ++i)
        if (Cs_RollQuor* cell = Js_Roll[static_cast<size_t>(i)]) cell->SetIni(Roll_Tx, i);
    SetLabel(Txt_SpinCnt, Plain(Quor_Data::NeedSpin_Cnt));
    SetLabel(Txt_MyCredit, Plain(Quor_Data::MyCoins));
    Quor_Data::TotalBet = Quor_Data::OneBet;
    SetLabel(Txt_TotalBet, Plain(Quor_Data::TotalBet));
    SetLabel(Txt_NowTotalBet, Plain(Quor_Data::TotalBet));
    SetLabel(Txt_WinScore, "0");
    AddStar();

    SettingsStore& store = SettingsStore::Current();
    Ads_cnt = Ads_NeedCnt;
    const int32_t stored = store.GetInt(StoredKeys::AdsCnt, -1);
    if (stored >= 0 && stored <= Ads_NeedCnt) {
        // A counter of 0 is a mission already paid whose reset, made with its ad, was cut short
        // by leaving the table: it would otherwise be paid again at every table the player
        // leaves as quickly. The next mission starts afresh instead.
        Ads_cnt = stored == 0 ? Ads_NeedCnt : stored;
        Log::Info("Ads_cnt:" + std::to_string(stored));
    } else {
        // The table only ever stores a counter from 0 to Ads_NeedCnt: anything else is damage,
        // and the mission starts afresh as for a first run.
        if (store.HasKey(StoredKeys::AdsCnt))
            Log::Error("The stored mission counter (" + store.Describe(StoredKeys::AdsCnt) +
                       ") is not from 0 to " + std::to_string(Ads_NeedCnt) +
                       ": treated as damaged");
        StoreAdsCnt();
    }
    if (WaitUI) WaitUI->SetActive(false);
    Quor_Data::SpinArr.clear();
    BonusTime = 0;
    SetLabel(Txt_BonusTime, "");
    WarnIfNotKept();
}

void Cs_StartSpinUI::FixedUpdate() {
    RunPlayFlow();
    FireBall();
    AutoAddItem();
    PayCoinBox();
    SetLabel(Txt_SpinCnt, Plain(Quor_Data::NeedSpin_Cnt));
    CheckReward();
}

void Cs_StartSpinUI::OnDestroy() {
    // A table torn down mid-spin (the window closed, the process told to end) still owes the
    // decided win.
    PayUncountedWin();
    // NOTE: the exit button copies the credit when it is pressed, but balls and coin boxes go on
    // paying until the table is gone; the lobby and the next table must see those too.
    GsData::MyCoins = Quor_Data::MyCoins;
    // A big-win pop-up lives at the top of the scene: it must not outlive its table.
    if (bigwin) GetScene().Destroy(*bigwin);
    bigwin = nullptr;
}

void Cs_StartSpinUI::FUN_BTN_SPIN() {
    IsSpinBall = true;
    FireBall_Dealy = 1;
    if (BTN_StopSpin) BTN_StopSpin->GetGameObject().SetActive(true);
    if (BTN_Spin) BTN_Spin->GetGameObject().SetActive(false);
}

void Cs_StartSpinUI::FUN_BTN_STOPSPIN() {
    IsSpinBall = false;
    if (BTN_StopSpin) BTN_StopSpin->GetGameObject().SetActive(false);
    if (BTN_Spin) BTN_Spin->GetGameObject().SetActive(true);
}

void Cs_StartSpinUI::Fun_BTN_BET() {
    RaiseBetMax();
    Quor_Data::TotalBet =
        Quor_Data::TotalBet < Quor_Data::BetMax ? Quor_Data::TotalBet * 2 : Quor_Data::OneBet;
    SetLabel(Txt_TotalBet, Plain(Quor_Data::TotalBet));
    if (Sound_Audio) {
        Sound_Audio->Clip = Button_;
        Sound_Audio->Play();
    }
}

void Cs_StartSpinUI::Fun_Btn_SoundOff() {
    Log::Info("Hit Down BTN_SoundOff");
    Quor_Data::IsSoundOff = !Quor_Data::IsSoundOff;
    Audio::SetPaused(Quor_Data::IsSoundOff);
    if (!MyBTN_SoundOff) return;
    if (Image* face = MyBTN_SoundOff->GetGameObject().GetComponent<Image>())
        face->SetSprite(Sound_Tx[Quor_Data::IsSoundOff ? 1 : 0]);
}

void Cs_StartSpinUI::FUN_BTN_Exit() {
    const bool chinese = GsData::LanguageMode == 0;
    ShowMessage(chinese ? "是否返回選單？" : "Black To Menu?", chinese ? "否" : "No",
                chinese ? "下一步" : "Next", "", "GoLobby");
    GsData::MyCoins = Quor_Data::MyCoins;
    StoreCredit();
}

void Cs_StartSpinUI::FireBall() {
    if (!IsSpinBall) return;
    if (--FireBall_Dealy >= 0) return;
    if (Quor_Data::MyCoins < Quor_Data::TotalBet) {
        FUN_BTN_STOPSPIN();
        if (Ads::MainRewardedAvailable() || Ads::VideoRewardedReady()) {
            const bool chinese = GsData::LanguageMode == 0;
            ShowMessage(chinese ? "分數不足！\n\n看影片獎勵 +3000"
                                : "No Chips！\n\nWatch AD Get Free +3000",
                        "NO", "OK", "", "AdsPoint");
        }
        return;
    }
    // The ball first: one that cannot be made is not paid for.
    GameObject* ball = GetScene().Instantiate("Prefabs/Ball2D");
    if (ball) {
        if (Js_FireStation && Js_FireStation->ballTmp)
            ball->SetPosition(Js_FireStation->ballTmp->Position());
        ball->SetParent(FireObj, true);
        Quor_Data::MyCoins -= Quor_Data::TotalBet;
        TableLedger::Bets += Quor_Data::TotalBet;
        ++TableLedger::BallsFired;
        StoreCredit();
        SetLabel(Txt_MyCredit, Grouped(Quor_Data::MyCoins));
    }
    FireBall_Dealy = BonusTime < 1 ? 170 + Random::Range(0, 30) : 40;
}

void Cs_StartSpinUI::RaiseBetMax() const {
    if (Quor_Data::MyCoins > 1000000) Quor_Data::BetMax = 10240;
    if (Quor_Data::MyCoins > 100000000) Quor_Data::BetMax = 40960;
}

void Cs_StartSpinUI::StoreCredit() {
    // A decided win belongs to the player from the moment it is decided, not only once its
    // count-up has ended: a process killed in between must find it stored.
    Credit::Store(Credit::Plus(Quor_Data::MyCoins, NeedAddScore));
    WarnIfNotKept();
}

void Cs_StartSpinUI::WarnIfNotKept() {
    if (StoreWarningShown || !SettingsStore::Current().Failing()) return;
    StoreWarningShown = true;
    const bool chinese = GsData::LanguageMode == 0;
    ShowMessage(chinese ? "無法儲存進度！\n\n關閉遊戲後，分數將不會保留"
                        : "Progress cannot be saved!\n\nThe credit will be lost when the game closes",
                "", "", "OK", "Nothing");
}

void Cs_StartSpinUI::StoreAdsCnt() {
    SettingsStore::Current().SetInt(StoredKeys::AdsCnt, Ads_cnt);
    SettingsStore::Current().Flush();
    WarnIfNotKept();
}

void Cs_StartSpinUI::ShowMessage(std::string_view text, std::string_view no, std::string_view go,
                                 std::string_view ok, std::string_view mode) {
    if (Tip) Tip->SetActive(true);
    if (Js_Tip) Js_Tip->SetText(text, no, go, ok, mode);
}

void Cs_StartSpinUI::Register(ComponentRegistry& registry) {
    using C = Cs_StartSpinUI;
    registry.Register<C>("Cs_StartSpinUI")
        .Field("Sound_Tx", &C::Sound_Tx)
        .Field("MyBTN_SoundOff", &C::MyBTN_SoundOff)
        .Field("BTN_Spin", &C::BTN_Spin)
        .Field("BTN_StopSpin", &C::BTN_StopSpin)
        .Field("TopMenu", &C::TopMenu)
        .Field("MainCanvas", &C::MainCanvas)
        .Field("Roll_Tx", &C::Roll_Tx)
        .Field("Js_Roll", &C::Js_Roll)
        .Field("Js_FireStation", &C::Js_FireStation)
        .Field("Txt_SpinCnt", &C::Txt_SpinCnt)
        .Field("Txt_MyCredit", &C::Txt_MyCredit)
        .Field("Txt_TotalBet", &C::Txt_TotalBet)
        .Field("Txt_WinScore", &C::Txt_WinScore)
        .Field("Txt_NowTotalBet", &C::Txt_NowTotalBet)
        .Field("cnt", &C::cnt)
        .Field("IsSpinBall", &C::IsSpinBall)
        .Field("Tip", &C::Tip)
        .Field("Js_Tip", &C::Js_Tip)
        .Field("GameHandle", &C::GameHandle)
        .Field("WaitUI", &C::WaitUI)
        .Field("LoadWaitUI", &C::LoadWaitUI)
        .Field("Ads_NeedCnt", &C::Ads_NeedCnt)
        .Field("Ads_mode", &C::Ads_mode)
        .Field("Button", &C::Button_)
        .Field("RollRuning", &C::RollRuning)
        .Field("RollStop", &C::RollStop)
        .Field("Roll_Win", &C::Roll_Win)
        .Field("AddCoin", &C::AddCoin)
        .Field("Ghost", &C::Ghost)
        .Field("MainGameObj", &C::MainGameObj)
        .Field("FireBall_Dealy", &C::FireBall_Dealy)
        .Field("FireObj", &C::FireObj)
        .Field("Txt_BonusTime", &C::Txt_BonusTime)
        .Method("FUN_BTN_SPIN", &C::FUN_BTN_SPIN)
        .Method("FUN_BTN_STOPSPIN", &C::FUN_BTN_STOPSPIN)
        .Method("Fun_BTN_BET", &C::Fun_BTN_BET)
        .Method("Fun_Btn_SoundOff", &C::Fun_Btn_SoundOff)
        .Method("FUN_BTN_Exit", &C::FUN_BTN_Exit);
}
