#include "Assets/Scripts/Game/Cs_StartSpinUI.h"

#include "platform/core/Log.h"

void Cs_StartSpinUI::ChangePlayFlow(std::string_view state) {
    Log::Info(Play_PA + "-->" + std::string(state));
    Play_PA = state;
}
