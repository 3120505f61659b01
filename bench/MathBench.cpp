// What the return-to-player report costs: boards settled per second in one worker, the whole
// exact report on two workers, and Monte Carlo spins per second in one worker.
#include <benchmark/benchmark.h>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "tools/math/BoardOdds.h"
#include "tools/math/MathReport.h"
#include "tools/math/MonteCarlo.h"

namespace {

void BM_SettleBoardSlice(benchmark::State& state) {
    BoardTally tally(Quor_Data::FinList_M1);
    int slice = 0;
    for (auto _ : state) {
        tally.AddSlice(slice);
        slice = (slice + 1) % tally.SliceCount();
    }
    // A slice fixes three cells of nine symbols: 9^6 boards.
    state.SetItemsProcessed(state.iterations() * 531441);
}
BENCHMARK(BM_SettleBoardSlice)->Unit(benchmark::kMillisecond);

// The goal is under 20 seconds on two cores; the Monte Carlo part is left out (256 draws).
void BM_ExactReport(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const BoardOdds odds = EnumerateBoards(Quor_Data::FinList_M1, workers);
        const MathReport report = BuildReport(odds, {256, 256, 1, workers});
        benchmark::DoNotOptimize(report.longRun.figures.mean);
    }
}
BENCHMARK(BM_ExactReport)->Arg(2)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The goal is at least 10 million spins per second per core.
void BM_MonteCarloSpins(benchmark::State& state) {
    const uint64_t spins = 256 * 40000;
    for (auto _ : state) benchmark::DoNotOptimize(MonteCarlo::Spins(spins, 1, 1).mean);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spins));
}
BENCHMARK(BM_MonteCarloSpins)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
