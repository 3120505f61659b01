#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

class ComponentRegistry;
class Text;

/// The big-win pop-up: counts from 0 up to the win, one coarse-to-fine step per fixed step.
class Cs_BigWin : public Component {
public:
    /// Shows the counter.
    Text* TM_Score = nullptr;
    /// Part of the win not yet counted; the play flow sets it right after creating the pop-up.
    int64_t NeedShowScore = 0;
    /// Counter shown.
    int64_t NoScore = 0;

    void Start() override;
    void FixedUpdate() override;

    static void Register(ComponentRegistry& registry);
};
