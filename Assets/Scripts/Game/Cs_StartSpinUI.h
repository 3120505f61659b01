#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

/// The controller of one play table.
class Cs_StartSpinUI : public Component {
public:
    /// The table's play-flow state ("PA_Init", "PA_Play", "PA_Roll", ...). It outlives every table
    /// and changes only through ChangePlayFlow.
    static inline std::string Play_PA = "PA_Init";

    /// Logs the change as old-->new, then enters the new state.
    static void ChangePlayFlow(std::string_view state);
};
