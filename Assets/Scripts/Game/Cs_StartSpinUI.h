#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

class AudioClip;
class AudioSource;
class Button;
class ComponentRegistry;
class Cs_BoxCoinAdd;
class Cs_FireStation;
class Cs_MsgTip;
class Cs_RollQuor;
class Image;
class Sprite;
class Text;

/// The controller of one play table: its set-up, buttons and auto-fire, the play-flow state
/// machine that runs each spin from the queue to the credit, and the spawner that feeds targets
/// onto the board from the controller's own object.
class Cs_StartSpinUI : public Component {
public:
    /// The table's play-flow state ("PA_Init", "PA_Play", "PA_Roll", ...). It outlives every table
    /// and changes only through ChangePlayFlow.
    static inline std::string Play_PA = "PA_Init";
    /// The player has been told that the stored settings cannot keep changes; once a process.
    static inline bool StoreWarningShown = false;

    // --- From the table's template ----------------------------------------------------------
    /// Sound button faces: 0 sound on, 1 muted.
    std::array<Sprite*, 2> Sound_Tx = {};
    Button* MyBTN_SoundOff = nullptr;
    Button* BTN_Spin = nullptr;
    Button* BTN_StopSpin = nullptr;
    Image* TopMenu = nullptr;
    /// Parent of the coin-box pop-ups.
    GameObject* MainCanvas = nullptr;
    /// Reel pictures: plain at 2s, lit at 2s + 1 for symbol s.
    std::vector<Sprite*> Roll_Tx;
    std::array<Cs_RollQuor*, 9> Js_Roll = {};
    Cs_FireStation* Js_FireStation = nullptr;
    Text* Txt_SpinCnt = nullptr;
    Text* Txt_MyCredit = nullptr;
    Text* Txt_TotalBet = nullptr;
    Text* Txt_WinScore = nullptr;
    Text* Txt_NowTotalBet = nullptr;
    /// Fixed steps until the next spawn.
    int32_t cnt = 100;
    /// Auto-fire is on.
    bool IsSpinBall = false;
    GameObject* Tip = nullptr;
    Cs_MsgTip* Js_Tip = nullptr;
    GameObject* GameHandle = nullptr;
    /// Waiting overlays: before the mission ad, and while leaving.
    GameObject* WaitUI = nullptr;
    GameObject* LoadWaitUI = nullptr;
    /// Mission counter: runs left until the mission bonus (stored under "Ads_cnt").
    int32_t Ads_cnt = 0;
    /// Runs per mission.
    int32_t Ads_NeedCnt = 2;
    /// Which network serves the table's next interstitial when both can.
    int32_t Ads_mode = 0;
    /// The big-win pop-up of the current win.
    GameObject* bigwin = nullptr;
    AudioSource* Roll_Audio = nullptr;
    AudioSource* Sound_Audio = nullptr;
    AudioSource* Sound_Audio1 = nullptr;
    AudioClip* Button_ = nullptr;  // "Button" in templates: the bet button's click
    AudioClip* RollRuning = nullptr;
    AudioClip* RollStop = nullptr;
    AudioClip* Roll_Win = nullptr;
    AudioClip* AddCoin = nullptr;
    AudioClip* Ghost = nullptr;
    GameObject* FlyCoin = nullptr;
    /// Part of the latest win not yet counted into the credit.
    int64_t NeedAddScore = 0;
    /// Root of the whole table.
    GameObject* MainGameObj = nullptr;
    /// Fixed steps left until the next ball.
    int32_t FireBall_Dealy = 0;
    /// Parent of the balls.
    GameObject* FireObj = nullptr;
    /// Bonus-time spawns left.
    int32_t BonusTime = 0;
    Text* Txt_BonusTime = nullptr;
    /// Game-clock time at which the current wait began.
    float NowTimers = 0;

    /// Logs the change as old-->new, then enters the new state.
    static void ChangePlayFlow(std::string_view state);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Buttons.
    void FUN_BTN_SPIN();
    void FUN_BTN_STOPSPIN();
    void Fun_BTN_BET();
    void Fun_Btn_SoundOff();
    void FUN_BTN_Exit();

    // Play flow.
    void DelayTime_Zero();
    bool DelayTime_Chk(float seconds) const;
    int32_t CkeckRoll_OK() const;
    void GoToSpin();
    void ShowWinBox();
    bool AddScore();
    void LoadGame();

    // Auto-fire and the board spawner.
    void FireBall();
    void AutoAddItem();
    void AddStar();
    void AddGhost();
    void AddCoinBox();
    void AddCoinBox_Exp();

    static void Register(ComponentRegistry& registry);

private:
    void RunPlayFlow();
    void SettleSpin();
    void MissionCounter();
    void MissionAd();
    void ExitAd();
    bool AdEnded() const;
    void PayCoinBox();
    /// The coin-box pop-up still rising on the main canvas; null when there is none.
    Cs_BoxCoinAdd* RisingCoinPopUp() const;
    void CheckReward();
    void PayUncountedWin();
    void AddItem(std::string_view templatePath);
    void RaiseBetMax() const;
    /// Stores the credit with the part of the decided win not yet counted up.
    void StoreCredit();
    void StoreAdsCnt();
    /// Tells the player, once, that the stored settings cannot keep changes.
    void WarnIfNotKept();
    void ShowMessage(std::string_view text, std::string_view no, std::string_view go,
                     std::string_view ok, std::string_view mode);
    void PlayRollAudio(AudioClip* clip, bool loop);
};
