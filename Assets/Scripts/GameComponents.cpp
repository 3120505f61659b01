/*
 * Runs the platform's registration and then the static Register of each game component below, all
 * into the one registry that is passed in. As in MyLobby::Register, such a call ties a type name
 * to its class and names the fields and methods that can be reached through it.
 */
#include "Assets/Scripts/GameComponents.h"

#include "Assets/Plugins/AdmobController.h"
#include "Assets/Plugins/AdmobOpenAdController.h"
#include "Assets/Plugins/Ads.h"
#include "Assets/Scripts/Cs_MsgTip.h"
#include "Assets/Scripts/Game/Cs_BackGround.h"
#include "Assets/Scripts/Game/Cs_Ball.h"
#include "Assets/Scripts/Game/Cs_BigWin.h"
#include "Assets/Scripts/Game/Cs_BoxCoinAdd.h"
#include "Assets/Scripts/Game/Cs_FireStation.h"
#include "Assets/Scripts/Game/Cs_RollQuor.h"
#include "Assets/Scripts/Game/Cs_StartSpin.h"
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/LanguageMar.h"
#include "Assets/Scripts/LoadWord.h"
#include "Assets/Scripts/Loading.h"
#include "Assets/Scripts/MyLobby.h"
#include "Assets/Scripts/TextGradient.h"
#include "platform/app/PlatformComponents.h"

// A new game component needs a line here as well as its own Register, or a template that names it
// finds no such type. AutoPlayer is not in this list, so its Register has to be called separately
// by a program that wants it.
void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    AdmobController::Register(registry);
    AdmobOpenAdController::Register(registry);
    Ads::Register(registry);
    Cs_MsgTip::Register(registry);
    Cs_StartSpinUI::Register(registry);
    Quor_Data::Register(registry);
    Cs_RollQuor::Register(registry);
    Cs_StartSpin::Register(registry);
    Cs_FireStation::Register(registry);
    Cs_Ball::Register(registry);
    Cs_BackGround::Register(registry);
    Cs_BoxCoinAdd::Register(registry);
    Cs_BigWin::Register(registry);
    TextGradient::Register(registry);
    LanguageMar::Register(registry);
    LoadWord::Register(registry);
    Loading::Register(registry);
    MyLobby::Register(registry);
}
