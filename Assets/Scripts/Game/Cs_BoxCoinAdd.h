#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ComponentRegistry;
class RectTransform;
class Text;

/// The "+ amount" label of paid coin-box rewards: rises one unit per fixed step from StartAt on
/// the table's canvas and goes after 31 steps. Rewards paid while it rises add up on it, so
/// that a run of them reads as one growing number rather than a pile of labels.
class Cs_BoxCoinAdd : public Component {
public:
    /// Shows the amount.
    Text* Txt_CoinBox = nullptr;
    /// The pop-up's rectangle, placed and scaled here.
    RectTransform* rc = nullptr;
    /// Where the rise starts: beside the credit it pays into, clear of the reels.
    Vec3 StartAt;
    /// The pop-up is rising.
    bool IsMove = false;
    /// Fixed steps left before removal.
    int32_t movie_y = 0;
    /// Current local position.
    Vec3 pos;
    /// What the label shows.
    int64_t Total = 0;

    void FixedUpdate() override;
    /// Shows "+ " and the amount at StartAt and starts the rise.
    void Set(int64_t amount);
    /// Adds a reward to the amount shown and starts the rise again.
    void Add(int64_t amount) { Set(Total + amount); }

    static void Register(ComponentRegistry& registry);
};
