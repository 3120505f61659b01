// The table's play-flow state machine: each queued spin from the queue to the credit, the
// mission bonus and its ad, the reward for a watched video, and leaving for the lobby.
#include <algorithm>

#include "Assets/Plugins/Ads.h"
#include "Assets/Plugins/Credit.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/KelvadADS_401.h"
#include "Assets/Scripts/Cs_MsgTip.h"
#include "Assets/Scripts/Game/Cs_BigWin.h"
#include "Assets/Scripts/Game/Cs_BoxCoinAdd.h"
#include "Assets/Scripts/Game/Cs_RollQuor.h"
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "Assets/Scripts/Game/LabelNumbers.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace {

/// How long the table waits for the end of an ad it asked for. The video network reports a show
/// that failed only to its log, so without a bound the wait would never end; the loading screen
/// bounds its waits the same way (about 31 s).
constexpr float kAdWaitLimit = 31.0f;

const char* kLobbyTemplate = "Prefabs/GameMenu";

bool VideoInterstitialReady() {
    return Ads::MyKelvadADS && Ads::MyKelvadADS->IsReady();
}
bool MainInterstitialAvailable() {
    return AdmobInfo::IsAdInterstitial == "Yes";
}
void RequestMainInterstitial() {
    AdmobInfo::IsAdInterstitial = "Show";
}
void RequestVideoInterstitial() {
    Ads::MyKelvadADS->ShowAd();
}

/// Pays into the table's credit and books what was really paid under its kind.
void Pay(int64_t amount, int64_t& booked) {
    booked += Credit::Add(Quor_Data::MyCoins, amount);
}

}  // namespace

void Cs_StartSpinUI::DelayTime_Zero() {
    NowTimers = GetScene().Time();
}

bool Cs_StartSpinUI::DelayTime_Chk(float seconds) const {
    return GetScene().Time() > NowTimers + seconds;
}

int32_t Cs_StartSpinUI::CkeckRoll_OK() const {
    return static_cast<int32_t>(std::count_if(
        Js_Roll.begin(), Js_Roll.end(), [](const auto* cell) { return cell && cell->Roll_Ok; }));
}

void Cs_StartSpinUI::RunPlayFlow() {
    const std::string& state = Play_PA;
    if (state == "PA_Init") {
        MissionCounter();
    } else if (state == "PA_Play") {
        if (Quor_Data::NeedSpin_Cnt > 0 && DelayTime_Chk(1.5f)) GoToSpin();
    } else if (state == "PA_Roll") {
        if (CkeckRoll_OK() == 9) SettleSpin();
    } else if (state == "PA_ShowWin") {
        if (!DelayTime_Chk(1.5f)) return;
        ChangePlayFlow("PA_AddCoin");
        DelayTime_Zero();
        NeedAddScore = Quor_Data::WinScore;
    } else if (state == "PA_AddCoin") {
        if (!AddScore()) return;
        ChangePlayFlow("PA_Init");
        DelayTime_Zero();
    } else if (state == "PA_Ads_cnt") {
        // The mission message waits for its OK, but auto-fire goes on and may put another
        // message in its place (a credit-short offer, a reward); whatever closes the box then
        // must not leave the table waiting for an OK that is gone.
        if (!Tip || !Tip->ActiveSelf()) ChangePlayFlow("Pa_Ads_cnt01");
    } else if (state == "PA_Ads_cnt02") {
        if (DelayTime_Chk(2.0f)) MissionAd();
    } else if (state == "PA_WaitAD") {
        if (!AdEnded() && !DelayTime_Chk(kAdWaitLimit)) return;
        const bool chinese = GsData::LanguageMode == 0;
        ShowMessage(std::string(chinese ? "恭喜" : "Mission Completed!!") + Plain(Ads_NeedCnt) +
                        (chinese ? "SPIN任務成功!\n\n+ 2000 分" : " Run Ok!\n\n+ 2000"),
                    "", "", "OK", "ShowAD");
        ChangePlayFlow("PA_Ads_cnt");
    } else if (state == "Pa_Ads_cnt01") {
        DelayTime_Zero();
        ChangePlayFlow("PA_Play");
    } else if (state == "PA_GoLobby") {
        PayUncountedWin();
        if (LoadWaitUI) LoadWaitUI->SetActive(true);
        DelayTime_Zero();
        ChangePlayFlow("PA_GoLobby01");
    } else if (state == "PA_GoLobby01") {
        if (DelayTime_Chk(1.5f)) ExitAd();
    } else if (state == "ExitGame") {
        if (!AdEnded() && !DelayTime_Chk(kAdWaitLimit)) return;
        AdmobInfo::IsAdInterstitial_Close = "";
        KelvadAdsInfo::Ads_Flow = "";
        LoadGame();
    }
}

void Cs_StartSpinUI::MissionCounter() {
    DelayTime_Zero();
    if (bigwin) {
        GetScene().Destroy(*bigwin);
        bigwin = nullptr;
    }
    const int32_t left = Ads_cnt - 1;
    Ads_cnt = std::max(left, 0);
    std::string_view next = "PA_Play";
    if (left <= 0) {
        Pay(2000, TableLedger::Missions);
        ++TableLedger::MissionsPaid;
        StoreCredit();
        if (WaitUI) WaitUI->SetActive(true);
        DelayTime_Zero();
        SetLabel(Txt_MyCredit, Plain(Quor_Data::MyCoins));
        next = "PA_Ads_cnt02";
    }
    ChangePlayFlow(next);
    StoreAdsCnt();
}

void Cs_StartSpinUI::GoToSpin() {
    if (Play_PA != "PA_Play") return;
    // NOTE: a ball can strike a spin target while the table is being removed, after the queue was
    // emptied; such a spin has no bet of its own to show, so the current bet stands in.
    int32_t bet = Quor_Data::TotalBet;
    if (!Quor_Data::SpinArr.empty()) {
        bet = Quor_Data::SpinArr.front();
        Quor_Data::SpinArr.erase(Quor_Data::SpinArr.begin());
    }
    SetLabel(Txt_NowTotalBet, Plain(bet));
    TableLedger::SpinLineBets[static_cast<size_t>(Quor_Data::NextBoard())] +=
        Quor_Data::TotalBet / 8;
    Quor_Data::Get_Roll_Fin();
    ++TableLedger::SpinsPlayed;
    // The outcome is decided now: from here on the win counts as owed, so that leaving the
    // table before it has been counted up still pays it.
    NeedAddScore = Quor_Data::WinScore;
    if (NeedAddScore > 0) {
        StoreCredit();
        // Counted with the win it pays, which a player leaving mid-roll is paid too.
        ++TableLedger::WinningSpins;
    }
    for (size_t i = 0; i < 9; ++i)
        if (Js_Roll[i]) Js_Roll[i]->Go(Quor_Data::Roll_Frame[i]);
    --Quor_Data::NeedSpin_Cnt;
    ChangePlayFlow("PA_Roll");
    PlayRollAudio(RollRuning, true);
}

void Cs_StartSpinUI::SettleSpin() {
    SetLabel(Txt_WinScore, Plain(Quor_Data::WinScore));
    if (Quor_Data::WinScore < 1) {
        ChangePlayFlow("PA_Init");
        if (Roll_Audio) Roll_Audio->Clip = RollStop;
    } else {
        ChangePlayFlow("PA_ShowWin");
        if (Roll_Audio) Roll_Audio->Clip = Roll_Win;
        ShowWinBox();
        DelayTime_Zero();
        if (Quor_Data::IsBigWin) {
            bigwin = GetScene().Instantiate("Quorvale/Prefabs/BigWin01");
            if (bigwin)
                if (Cs_BigWin* pop = bigwin->GetComponent<Cs_BigWin>())
                    pop->NeedShowScore = Quor_Data::WinScore;
            ++TableLedger::BigWins;
            if (BonusTime < 1) ++TableLedger::BonusTimes;
            BonusTime = Random::Range(30, 50);
        }
    }
    if (Roll_Audio) {
        Roll_Audio->Loop = false;
        Roll_Audio->Play();
    }
}

void Cs_StartSpinUI::ShowWinBox() {
    for (size_t i = 0; i < 9; ++i) {
        Cs_RollQuor* cell = Js_Roll[i];
        if (!cell || Quor_Data::Roll_Win[i] != 1) continue;
        if (cell->Roll_Box) cell->Roll_Box->GetGameObject().SetActive(true);
        if (cell->Roll_BoxBG) cell->Roll_BoxBG->SetColor({1, 0, 1, 1});
        cell->ShowWin();
    }
}

bool Cs_StartSpinUI::AddScore() {
    if (NeedAddScore == Quor_Data::WinScore) PlayRollAudio(AddCoin, true);
    struct Step {
        int64_t above, take;
    };
    static constexpr Step kSteps[] = {{100000000, 10000000},
                                      {10000000, 1000000},
                                      {1000000, 100000},
                                      {100000, 10000},
                                      {10000, 1000},
                                      {1000, 100},
                                      {100, 10},
                                      {10, 10},
                                      {0, 1}};
    int64_t left = NeedAddScore;
    for (const Step& step : kSteps) {
        if (left <= step.above) continue;
        left -= step.take;
        Pay(step.take, TableLedger::Wins);
    }
    NeedAddScore = left;
    SetLabel(Txt_WinScore, Plain(left));
    SetLabel(Txt_MyCredit, Grouped(Quor_Data::MyCoins));
    if (left > 0) return false;
    StoreCredit();
    if (Roll_Audio) Roll_Audio->Stop();
    return true;
}

void Cs_StartSpinUI::PayUncountedWin() {
    // NOTE: leaving while the reels roll, or a win is shown or counted up, would drop the part of
    // the win not yet counted into the credit.
    if (NeedAddScore <= 0) return;
    Pay(NeedAddScore, TableLedger::Wins);
    NeedAddScore = 0;
    StoreCredit();
    SetLabel(Txt_WinScore, "0");
    SetLabel(Txt_MyCredit, Grouped(Quor_Data::MyCoins));
    if (Roll_Audio) Roll_Audio->Stop();
}

void Cs_StartSpinUI::MissionAd() {
    if (WaitUI) WaitUI->SetActive(false);
    const bool video = VideoInterstitialReady(), main = MainInterstitialAvailable();
    if (video && main) {
        if (Ads_mode == 1) {
            RequestMainInterstitial();
            Ads_mode = 0;
        } else if (Ads_mode == 0) {
            RequestVideoInterstitial();
            Ads_mode = 1;
        }
        ChangePlayFlow("PA_WaitAD");
    } else if (video) {
        RequestVideoInterstitial();
        Ads_mode = 1;
        ChangePlayFlow("PA_WaitAD");
    } else if (main) {
        RequestMainInterstitial();
        Ads_mode = 0;
        ChangePlayFlow("PA_WaitAD");
    } else {
        ChangePlayFlow("PA_Play");
        DelayTime_Zero();
    }
    Ads_cnt = Ads_NeedCnt;
    StoreAdsCnt();
    DelayTime_Zero();
}

void Cs_StartSpinUI::ExitAd() {
    const bool video = VideoInterstitialReady(), main = MainInterstitialAvailable();
    // The wait for the end of the ad is measured from its request.
    DelayTime_Zero();
    if (main && video) {
        if (Ads_mode == 0) {
            RequestMainInterstitial();
            ChangePlayFlow("ExitGame");
            Ads_mode = 1;
        } else {
            RequestVideoInterstitial();
            ChangePlayFlow("ExitGame");
            Ads_mode = 0;
        }
    } else if (main) {
        RequestMainInterstitial();
        ChangePlayFlow("ExitGame");
    } else if (video) {
        RequestVideoInterstitial();
        ChangePlayFlow("ExitGame");
    } else {
        LoadGame();
    }
}

bool Cs_StartSpinUI::AdEnded() const {
    return KelvadAdsInfo::Ads_Flow == "Video_ShowAds_OK" ||
           KelvadAdsInfo::Ads_Flow == "Video_ShowAds_Skipped" ||
           AdmobInfo::IsAdInterstitial == "Failed" || AdmobInfo::IsAdInterstitial_Close == "Closed";
}

void Cs_StartSpinUI::LoadGame() {
    if (GetScene().HasTemplate(kLobbyTemplate)) {
        GetScene().Instantiate(kLobbyTemplate);
    } else {
        // Without a lobby the table is the whole game: leaving it ends the run.
        Log::Info("No lobby to go back to; leaving the table ends the game");
        Device::Quit();
    }
    ChangePlayFlow("PA_Init");
    Quor_Data::SpinArr.clear();
    Quor_Data::NeedSpin_Cnt = 0;
    if (MainGameObj) GetScene().Destroy(*MainGameObj);
}

void Cs_StartSpinUI::PayCoinBox() {
    if (Quor_Data::MyCoinBoxWin.empty()) return;
    const CoinBoxWin box = Quor_Data::MyCoinBoxWin.front();
    Quor_Data::MyCoinBoxWin.pop_front();
    // NOTE: taken in 64 bits; every multiplier and bet of the table keeps it far inside 32.
    const int64_t coin = int64_t{box.rate} * box.bet;
    if (Cs_BoxCoinAdd* rising = RisingCoinPopUp()) {
        rising->Add(coin);
    } else if (GameObject* pop = GetScene().Instantiate("Prefabs/CoinBox_Add")) {
        pop->SetParent(MainCanvas, true);
        if (Cs_BoxCoinAdd* label = pop->GetComponent<Cs_BoxCoinAdd>()) label->Set(coin);
    }
    Pay(coin, TableLedger::CoinBoxes);
    ++TableLedger::CoinBoxesPaid;
    StoreCredit();
    SetLabel(Txt_MyCredit, Grouped(Quor_Data::MyCoins));
}

Cs_BoxCoinAdd* Cs_StartSpinUI::RisingCoinPopUp() const {
    if (!MainCanvas) return nullptr;
    for (GameObject* child : MainCanvas->Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* pop = child->GetComponent<Cs_BoxCoinAdd>(); pop && pop->IsMove) return pop;
    }
    return nullptr;
}

void Cs_StartSpinUI::CheckReward() {
    if (KelvadAdsInfo::Ads_Flow == "ShowAds_OK") {
        KelvadAdsInfo::Ads_Flow = "";
    } else if (AdmobInfo::IsVideoShowed == "Show_Ok") {
        AdmobInfo::IsVideoShowed = "";
        ++TableLedger::MainRewardsPaid;
    } else {
        return;
    }
    Pay(3000, TableLedger::Rewards);
    ++TableLedger::RewardsPaid;
    ShowMessage("+ 3000 \n\n$：" + Plain(Quor_Data::MyCoins), "", "", "OK", "Nothing");
    StoreCredit();
    SetLabel(Txt_MyCredit, Plain(Quor_Data::MyCoins));
    Quor_Data::TotalBet = Quor_Data::OneBet;
    SetLabel(Txt_TotalBet, Plain(Quor_Data::TotalBet));
    FUN_BTN_STOPSPIN();
}

void Cs_StartSpinUI::PlayRollAudio(AudioClip* clip, bool loop) {
    if (!Roll_Audio) return;
    Roll_Audio->Clip = clip;
    Roll_Audio->Loop = loop;
    Roll_Audio->Play();
}
