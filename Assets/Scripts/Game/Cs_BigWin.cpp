#include "Assets/Scripts/Game/Cs_BigWin.h"

#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace {

struct CountStep {
    int64_t above;
    int64_t step;
};

// From 1,000,001 to 10,000,000 the counter still moves by 100,000: no step of a million there.
constexpr CountStep kSteps[] = {{10'000'000, 1'000'000},
                                {100'000, 100'000},
                                {10'000, 10'000},
                                {1'000, 1'000},
                                {100, 100},
                                {10, 10},
                                {0, 1}};

/// The step for what is left (above 0); never more than what is left.
int64_t StepFor(int64_t left) {
    for (const CountStep& s : kSteps)
        if (left > s.above) return s.step;
    return 0;
}

}  // namespace

void Cs_BigWin::Start() {
    TM_Score->SetText("0");
    NoScore = 0;
}

void Cs_BigWin::FixedUpdate() {
    TM_Score->SetText(std::to_string(NoScore));
    if (NeedShowScore <= 0) return;
    const int64_t step = StepFor(NeedShowScore);
    NeedShowScore -= step;
    NoScore += step;
}

void Cs_BigWin::Register(ComponentRegistry& registry) {
    registry.Register<Cs_BigWin>("Cs_BigWin").Field("TM_Score", &Cs_BigWin::TM_Score);
}
