#include "platform/core/Random.h"

namespace Random {

void Seed(uint64_t seed) {
    // SplitMix64 spreads any seed, zero included, over the whole state.
    for (uint64_t& word : g_state.s) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

}  // namespace Random
