// The board spawner: every 40 fixed steps one target at the controller's own object.
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "Assets/Scripts/Game/LabelNumbers.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"

void Cs_StartSpinUI::AutoAddItem() {
    // Each path below must reach AddItem, which sets cnt back to 40; otherwise the next step takes
    // cnt to -1 and this test stops matching.
    if (--cnt != 0) return;
    if (BonusTime >= 1) {
        AddCoinBox_Exp();
        SetLabel(Txt_BonusTime, "Bonus Time !!");
        --BonusTime;
        return;
    }
    SetLabel(Txt_BonusTime, "");
    // The second draw is made only when the first fails, giving 15% coin box, 17% ghost (20% of
    // the remaining 85%) and 68% star.
    if (Random::Range(0, 20) < 3) {
        AddCoinBox();
    } else if (Random::Range(0, 10) < 2) {
        AddGhost();
    } else {
        AddStar();
    }
}

void Cs_StartSpinUI::AddStar() {
    AddItem("Prefabs/StartSpin");
}

void Cs_StartSpinUI::AddGhost() {
    AddItem("Prefabs/NoSpin");
}

namespace {

/// The coin box for a draw c from 0..99: ×10 below `x10`, ×5 below `x5`, ×3 below `x3`, else ×1.
const char* CoinBoxFor(int32_t c, int32_t x10, int32_t x5, int32_t x3) {
    return c < x10  ? "Prefabs/CoinBox_x10"
           : c < x5 ? "Prefabs/CoinBox_x5"
           : c < x3 ? "Prefabs/CoinBox_x3"
                    : "Prefabs/CoinBox_x1";
}

}  // namespace

void Cs_StartSpinUI::AddCoinBox() {
    // The limits are cumulative: 5% ×10, 5% ×5, 15% ×3, 75% ×1.
    AddItem(CoinBoxFor(Random::Range(0, 100), 5, 10, 25));
}

void Cs_StartSpinUI::AddCoinBox_Exp() {
    // Bonus odds are richer: 5% ×10, 15% ×5, 30% ×3, 50% ×1.
    AddItem(CoinBoxFor(Random::Range(0, 100), 5, 20, 50));
}

void Cs_StartSpinUI::AddItem(std::string_view templatePath) {
    if (GameObject* item = GetScene().Instantiate(templatePath)) {
        GameObject& spawnPoint = GetGameObject();
        item->SetPosition(spawnPoint.Position());
        item->SetParent(&spawnPoint, true);
        item->SetLocalScale({1, 1, 1});
    }
    // Runs even when Instantiate returns null, so a failed spawn loses one turn but the countdown
    // goes on.
    cnt = 40;
}
