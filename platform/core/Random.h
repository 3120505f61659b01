#pragma once

#include <cstdint>

/// The one seedable generator behind every random draw of the game (xoshiro256**).
/// Draws are cheap enough to sit on the hot path of a spin, so they are inline.
namespace Random {

struct State {
    uint64_t s[4];
};

/// The generator's state; only Seed and Range should touch it.
inline State g_state = {{0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                         0x2545F4914F6CDD1Dull}};

/// Restarts the sequence; the same seed gives the same draws on every machine.
void Seed(uint64_t seed);

inline uint64_t Next64() {
    uint64_t* s = g_state.s;
    const uint64_t x = s[1] * 5;
    const uint64_t result = ((x << 7) | (x >> 57)) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = (s[3] << 45) | (s[3] >> 19);
    return result;
}

/// Uniform integer n with a <= n < b. Returns a when b <= a.
inline int32_t Range(int32_t a, int32_t b) {
    if (b <= a) return a;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-and-reject: unbiased, and almost never more than one 32-bit draw.
    uint64_t m = (Next64() >> 32) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = (Next64() >> 32) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

}  // namespace Random
