#include "Assets/Scripts/GameComponents.h"

#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/TextGradient.h"

void RegisterGameComponents(ComponentRegistry& registry) {
    Quor_Data::Register(registry);
    TextGradient::Register(registry);
}
