// Simulated table-hours per core-second on one worker and on every core, and the default
// report's time on two cores with the width of its interval.
#include <benchmark/benchmark.h>

#include "tools/math/ForkPool.h"
#include "tools/sim/SimReport.h"
#include "tools/sim/TableRunner.h"

namespace {

// Hour-long tables, eight for each core: on all cores a worker's last table, which leaves it
// idle while the others finish theirs, then weighs little, as in the long runs whose pace this
// measures.
constexpr double kTableSeconds = 3600;
constexpr int kTablesPerCore = 8;

/// The same tables either way, so that the two rates differ only by how they were played.
void PlayRound(benchmark::State& state, int workers) {
    const int tables = kTablesPerCore * AllCores();
    const TablePlan plan{.bet = 80, .adsFill = 1, .seconds = kTableSeconds};
    double hours = 0;
    SimReport report;
    for (auto _ : state) {
        std::vector<uint64_t> seeds;
        for (int i = 1; i <= tables; ++i) seeds.push_back(uint64_t(i));
        const auto records = PlayTables(plan, seeds, workers, 600, [](const TableRecord&) {});
        report = BuildSimReport(plan, records);
        hours += report.hours;
    }
    // Wall time is what the benchmark measures; per core, divide by the workers.
    state.counters["table_hours_per_core_second"] =
        benchmark::Counter(hours / workers, benchmark::Counter::kIsRate);
    state.counters["reduced_half_width_pct"] =
        100 * report.reduced.HalfWidth() / report.reduced.estimate;
}

void BM_SimOneWorker(benchmark::State& state) {
    PlayRound(state, 1);
}
BENCHMARK(BM_SimOneWorker)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_SimAllCores(benchmark::State& state) {
    PlayRound(state, AllCores());
}
BENCHMARK(BM_SimAllCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

/// The default report (16 tables of an hour) on two cores.
void BM_SimDefaultReportTwoCores(benchmark::State& state) {
    const TablePlan plan;
    SimReport report;
    for (auto _ : state) {
        std::vector<uint64_t> seeds;
        for (uint64_t s = 1; s <= 16; ++s) seeds.push_back(s);
        report = BuildSimReport(plan, PlayTables(plan, seeds, 2, 600, [](const TableRecord&) {}));
    }
    state.counters["reduced_half_width_pct"] =
        100 * report.reduced.HalfWidth() / report.reduced.estimate;
    state.counters["plain_half_width_pct"] = 100 * report.plain.HalfWidth() / report.plain.estimate;
}
BENCHMARK(BM_SimDefaultReportTwoCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
