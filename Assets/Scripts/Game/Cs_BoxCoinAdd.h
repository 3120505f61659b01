#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ComponentRegistry;
class RectTransform;
class Text;

/// The "+ amount" label of a paid coin-box reward: rises one unit per fixed step from y = 230 of
/// the table's canvas and goes after 31 steps.
class Cs_BoxCoinAdd : public Component {
public:
    /// Shows the amount.
    Text* Txt_CoinBox = nullptr;
    /// The pop-up's rectangle, placed and scaled here.
    RectTransform* rc = nullptr;
    /// The pop-up is rising.
    bool IsMove = false;
    /// Fixed steps left before removal.
    int32_t movie_y = 0;
    /// Current local position.
    Vec3 pos;

    void FixedUpdate() override;
    /// Shows "+ " and the amount at (0, 230) and starts the rise.
    void Set(int32_t amount);

    static void Register(ComponentRegistry& registry);
};
