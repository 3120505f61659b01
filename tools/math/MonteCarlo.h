#pragma once

#include <cstdint>
#include <span>

/// A seeded Monte Carlo estimate of the mean win per draw, in bets, with its 99% confidence
/// interval. The draws run in kBatches independent batches, each from a fresh process state and its
/// own seed; the interval comes from the spread of the batch means, which stays honest although
/// the spins within a batch depend on each other through the counters.
struct Estimate {
    uint64_t draws = 0;
    double mean = 0;
    double low = 0;
    double high = 0;
    double hitFrequency = 0;
    double bigWinFrequency = 0;
    /// Processor time of all workers together; for the speed figure, not for the report.
    double busySeconds = 0;

    bool Contains(double exact) const { return low <= exact && exact <= high; }
};

namespace MonteCarlo {

inline constexpr int kBatches = 256;

/// Spins of Get_Roll_Fin itself at the lowest bet (draws rounded up to whole batches).
Estimate Spins(uint64_t spins, uint64_t seed, int workers);

/// Ordinary boards: Get_Normal_Fin with the weight list, settled through the reel engine.
Estimate Boards(std::span<const int32_t> weights, uint64_t boards, uint64_t seed, int workers);

}  // namespace MonteCarlo
