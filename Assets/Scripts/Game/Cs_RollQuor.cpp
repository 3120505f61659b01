#include "Assets/Scripts/Game/Cs_RollQuor.h"

#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace {

// The strip stands here when picture 1 fills the window.
constexpr float kStopY = -72;
constexpr float kFastMove = 16;
constexpr float kSlowMove = 4;
constexpr float kBlinkSeconds = 0.3f;

}  // namespace

void Cs_RollQuor::Start() {
    Roll_Box->GetGameObject().SetActive(false);
}

void Cs_RollQuor::FixedUpdate() {
    if (Roll_PA == "Roll_0") {
        Run_Roll_0();
    } else if (Roll_PA == "Roll_1") {
        Run_Roll_1();
    }
    if (IsWin && DelayTime_Ck(kBlinkSeconds)) {
        _show = !_show;
        DelayTime_0();
        Roll_Img[1]->SetSprite(Face(Roll_Type, _show));
    }
}

void Cs_RollQuor::SetIni(const std::vector<Sprite*>& pictures, int32_t cell) {
    Roll_Tx = pictures;
    Roll_inx = cell + 1;
    Roll_Cnt = 4 * cell + 20;
    // The whole strip shows a run of the engine's weight list, as a reel would carry it: the
    // first spin then rolls real symbols into the window, not the template's placeholders (nine
    // equal ones read as a jackpot).
    const auto& reel = Quor_Data::FinList_M1;
    const auto top = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(reel.size())));
    for (size_t i = 0; i < Roll_Img.size(); ++i)
        Roll_Img[i]->SetSprite(Face(reel[(top + i) % reel.size()], false));
}

void Cs_RollQuor::Go(int32_t mode) {
    Roll_Type = mode;
    Roll_Cnt = 4 * Roll_inx + 16;
    Roll_PA = "Roll_0";
    Roll_Ok = false;
    Roll_BoxBG->SetColor({1, 1, 1, 1});
    IsWin = false;
    Roll_Box->GetGameObject().SetActive(false);
}

void Cs_RollQuor::ShowWin() {
    IsWin = true;
    _show = false;
    DelayTime_0();
}

void Cs_RollQuor::DelayTime_0() {
    NowTimer = GetScene().Time();
}

bool Cs_RollQuor::DelayTime_Ck(float seconds) const {
    return GetScene().Time() > NowTimer + seconds;
}

void Cs_RollQuor::Run_Roll_0() {
    SetStripY(StripY() - kFastMove);
    if (StripY() >= kStopY) return;
    SymbolStep();
    const int32_t r = Random::Range(0, 9);
    if (--Roll_Cnt > 0) {
        Roll_Img[0]->SetSprite(Face(r, false));
        return;
    }
    Roll_PA = "Roll_1";
    Roll_Img[0]->SetSprite(Face(Roll_Type, false));
    Roll_Cnt1 = 2;
}

void Cs_RollQuor::Run_Roll_1() {
    // The slow phase starts at y = 0 and moves in whole steps of 4, so it meets -72 exactly.
    SetStripY(StripY() - kSlowMove);
    if (StripY() != kStopY) return;
    if (--Roll_Cnt1 > 0) {
        SymbolStep();
        Roll_Img[0]->SetSprite(Face(Random::Range(0, 9), false));
        return;
    }
    Roll_PA = "Roll_OK";
    Roll_Ok = true;
}

void Cs_RollQuor::SymbolStep() {
    SetStripY(0);
    for (size_t i = Roll_Img.size() - 1; i > 0; --i)
        Roll_Img[i]->SetSprite(Roll_Img[i - 1]->GetSprite());
}

void Cs_RollQuor::SetStripY(float y) {
    GameObject& strip = Roll->GetGameObject();
    const Vec3 p = strip.LocalPosition();
    strip.SetLocalPosition({p.x, y, p.z});
}

float Cs_RollQuor::StripY() const {
    return Roll->GetGameObject().LocalPosition().y;
}

void Cs_RollQuor::Register(ComponentRegistry& registry) {
    registry.Register<Cs_RollQuor>("Cs_RollQuor")
        .Field("Roll", &Cs_RollQuor::Roll)
        .Field("Roll_Img", &Cs_RollQuor::Roll_Img)
        .Field("Roll_Box", &Cs_RollQuor::Roll_Box)
        .Field("Roll_BoxBG", &Cs_RollQuor::Roll_BoxBG);
}
