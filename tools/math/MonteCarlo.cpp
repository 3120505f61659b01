/*
 * Estimates mean win and hit frequencies by drawing boards through the reel engine, as a check on
 * the exact figures. Run splits the draws into kBatches equal batches, each with its own seed, and
 * spreads them over forked workers. The workers send back integer totals by batch number, so the
 * estimate does not depend on which worker ran which batch. The scatter of the batch means then
 * gives the confidence interval. Spins and Boards differ in the draw they pass in.
 */
#include "tools/math/MonteCarlo.h"

#include <time.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/core/Random.h"
#include "tools/math/ForkPool.h"
#include "tools/math/Settle.h"

namespace MonteCarlo {
namespace {

/// Student's t for 99% two-sided with kBatches - 1 = 255 degrees of freedom.
constexpr double kT99 = 2.595246;

struct Batch {
    int64_t win = 0;
    uint64_t hits = 0;
    uint64_t bigs = 0;
};

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// `draw` must leave WinScore and IsBigWin settled in Quor_Data, since they are read right after
// it. `draws` must be above zero, or the means divide by zero.
template <typename Draw>
Estimate Run(uint64_t draws, uint64_t seed, int workers, const Draw& draw) {
    // Rounds up so that the batches are equal: with 256 batches, 1000 draws become 4 per batch,
    // 1024 in all, and e.draws reports that larger number.
    const uint64_t perBatch = (draws + kBatches - 1) / kBatches;
    const int32_t bet = Quor_Data::OneBet;
    // Filled in the children, each in its own copy; the parent's stays empty and gets the batches
    // from the encoded results.
    std::vector<std::pair<int, Batch>> mine;
    const std::vector<std::string> parts = RunInWorkers(
        workers, kBatches,
        [&](int batch) {
            // A worker runs several batches in turn, so engine state and seed are set anew for
            // each. Without this a batch would depend on those run before it.
            Quor_Data::Reset();
            Quor_Data::TotalBet = bet;
            // Spread the seeds so that batch b of one seed is not batch b+1 of another.
            Random::Seed(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(batch));
            Batch b;
            for (uint64_t i = 0; i < perBatch; ++i) {
                draw();
                b.win += Quor_Data::WinScore;
                b.hits += Quor_Data::WinScore > 0;
                b.bigs += Quor_Data::IsBigWin;
            }
            mine.push_back({batch, b});
        },
        [&] {
            std::string out;
            // The CPU time goes first, ahead of a run of index and batch pairs; the parent must
            // take them in the same order.
            PutBytes(out, ProcessSeconds());
            for (const auto& [index, b] : mine) {
                PutBytes(out, index);
                PutBytes(out, b);
            }
            return out;
        });

    Estimate e;
    std::array<Batch, kBatches> batches = {};
    for (const std::string& part : parts) {
        std::string_view in = part;
        e.busySeconds += TakeBytes<double>(in);
        while (!in.empty()) {
            const int index = TakeBytes<int>(in);
            batches.at(static_cast<size_t>(index)) = TakeBytes<Batch>(in);
        }
    }
    e.draws = perBatch * kBatches;
    int64_t win = 0;
    uint64_t hits = 0, bigs = 0;
    for (const Batch& b : batches) {
        win += b.win;
        hits += b.hits;
        bigs += b.bigs;
    }
    const double n = static_cast<double>(e.draws);
    e.mean = static_cast<double>(win) / n / bet;
    e.hitFrequency = static_cast<double>(hits) / n;
    e.bigWinFrequency = static_cast<double>(bigs) / n;
    double spread = 0;
    for (const Batch& b : batches) {
        const double m = static_cast<double>(b.win) / static_cast<double>(perBatch) / bet;
        spread += (m - e.mean) * (m - e.mean);
    }
    // The sum of squares over kBatches - 1 is the variance of one batch mean. Dividing by kBatches
    // gives that of the overall mean, and its root times t is half the interval.
    const double half = kT99 * std::sqrt(spread / (kBatches - 1) / kBatches);
    e.low = e.mean - half;
    e.high = e.mean + half;
    return e;
}

}  // namespace

Estimate Spins(uint64_t spins, uint64_t seed, int workers) {
    return Run(spins, seed, workers, [] { Quor_Data::Get_Roll_Fin(); });
}

Estimate Boards(std::span<const int32_t> weights, uint64_t boards, uint64_t seed, int workers) {
    return Run(boards, seed, workers, [weights] {
        Quor_Data::Get_Normal_Fin(weights);
        // Settles the drawn board before Run reads the win.
        SettleFrame();
    });
}

}  // namespace MonteCarlo
