// How much a spin of the reel engine costs, against the uniform draws it is made of.
#include <benchmark/benchmark.h>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/core/Random.h"

namespace {

void BM_Get_Roll_Fin(benchmark::State& state) {
    Quor_Data::Reset();
    Quor_Data::TotalBet = 80;
    Random::Seed(1);
    for (auto _ : state) {
        Quor_Data::Get_Roll_Fin();
        benchmark::DoNotOptimize(Quor_Data::WinScore);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Get_Roll_Fin);

// Ten draws, as a spin makes them: one out of 1000, then nine cells out of 51.
void BM_TenDraws(benchmark::State& state) {
    Random::Seed(1);
    for (auto _ : state) {
        int32_t sum = Random::Range(0, 1000);
        for (int i = 0; i < 9; ++i) sum += Random::Range(0, 51);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TenDraws);

void BM_OneDraw(benchmark::State& state) {
    Random::Seed(1);
    for (auto _ : state) benchmark::DoNotOptimize(Random::Range(0, 51));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneDraw);

}  // namespace
