// Throughput of the byte-buffer codec, and why its byte list is a deque.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "Assets/Plugins/DataTransform.h"

namespace {

constexpr int32_t kInts = 1'000'000;

void BM_IntsAppendAndReadBack(benchmark::State& state) {
    for (auto _ : state) {
        ByteList list;
        for (int32_t i = 0; i < kInts; ++i) DataTransform::Add_Int(list, i);
        int64_t sum = 0;
        for (int32_t i = 0; i < kInts; ++i) sum += DataTransform::Get_Int(list);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kInts * 4);
}
BENCHMARK(BM_IntsAppendAndReadBack)->Unit(benchmark::kMillisecond);

constexpr int32_t kFields = 100'000;
constexpr int32_t kFieldSize = 16;

void BM_Big5FieldsAppendAndReadBack(benchmark::State& state) {
    for (auto _ : state) {
        ByteList list;
        for (int32_t i = 0; i < kFields; ++i)
            DataTransform::Add_String(list, kFieldSize, "頭獎 Bet 押注");
        size_t chars = 0;
        for (int32_t i = 0; i < kFields; ++i)
            chars += DataTransform::Get_String(list, kFieldSize).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(state.iterations() * kFields * kFieldSize);
}
BENCHMARK(BM_Big5FieldsAppendAndReadBack)->Unit(benchmark::kMillisecond);

// Reading a whole message field by field: the time per byte must not grow with the message.
void BM_ReadMessageFieldByField(benchmark::State& state) {
    const auto bytes = static_cast<int32_t>(state.range(0));
    ByteList message;
    for (int32_t i = 0; i < bytes / 4; ++i) DataTransform::Add_Int(message, i);
    for (auto _ : state) {
        ByteList list = message;
        int64_t sum = 0;
        while (!list.empty()) sum += DataTransform::Get_Int(list);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadMessageFieldByField)->RangeMultiplier(4)->Range(64 << 10, 4 << 20);

// The same reads on the two candidate containers: front removal from a vector moves the rest
// of the message each time, so a vector-backed list turns a message read quadratic.
template <typename Container>
void BM_FrontRemoval(benchmark::State& state) {
    const auto bytes = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Container list(bytes, 0x5A);
        state.ResumeTiming();
        while (!list.empty()) list.erase(list.begin(), list.begin() + 4);
        benchmark::DoNotOptimize(list.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_FrontRemoval<std::deque<uint8_t>>)->RangeMultiplier(4)->Range(16 << 10, 1 << 20);
BENCHMARK(BM_FrontRemoval<std::vector<uint8_t>>)->RangeMultiplier(4)->Range(16 << 10, 1 << 20);

}  // namespace
