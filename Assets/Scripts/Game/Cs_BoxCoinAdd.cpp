/*
 * Lifts the reward label one unit per fixed step once Set has armed it, and destroys the label's
 * whole object when the step count runs out.
 */
#include "Assets/Scripts/Game/Cs_BoxCoinAdd.h"

#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void Cs_BoxCoinAdd::FixedUpdate() {
    if (!IsMove) return;
    pos.y += 1;
    rc->SetLocalPosition(pos);
    // The count is tested after the decrement, so from 30 it reaches -1 on the 31st step.
    if (--movie_y < 0) GetScene().Destroy(GetGameObject());
}

void Cs_BoxCoinAdd::Set(int64_t amount) {
    Total = amount;
    Txt_CoinBox->SetText("+ " + std::to_string(amount));
    IsMove = true;
    movie_y = 30;
    pos = StartAt;
    rc->SetLocalPosition(pos);
    rc->SetLocalScale({1, 1, 1});
}

void Cs_BoxCoinAdd::Register(ComponentRegistry& registry) {
    registry.Register<Cs_BoxCoinAdd>("Cs_BoxCoinAdd")
        .Field("Txt_CoinBox", &Cs_BoxCoinAdd::Txt_CoinBox)
        .Field("rc", &Cs_BoxCoinAdd::rc)
        .Field("StartAt", &Cs_BoxCoinAdd::StartAt);
}
