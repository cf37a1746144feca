/*
 * Produces a repeatable stream of pseudo-random numbers from one 64-bit seed, held in process-wide
 * state without locking. Seed fills four state words, NextU64 advances them, and the integer and
 * float picks draw from it. A draw before any Seed call uses the default seed.
 */
#include "Platform/Random.h"

namespace Platform {

namespace {
uint64_t g_seed = 0x5eedULL;
uint64_t g_state[4];
bool g_seeded = false;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void EnsureSeeded() {
    if (!g_seeded) Random::Seed(g_seed);
}
} // namespace

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    uint64_t x = seed;
    // SplitMix advances x on each call, so the words differ even for seed 0; an all-zero state
    // would yield zeros forever.
    for (auto& s : g_state) s = SplitMix(x);
    g_seeded = true;
}

uint64_t Random::CurrentSeed() { return g_seed; }

uint64_t Random::NextU64() {
    EnsureSeeded();
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    // Taken before g_state[1] changes below: the xoshiro256** step needs the old value.
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can overflow int. max is excluded: Range(0, 10) gives 0 to
    // 9.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection keeps the pick unbiased for spans that do not divide 2^64.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For span 10, UINT64_MAX % 10 is 5, so the top six values are redrawn.
    uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    const uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) {
    const float t = Value();
    // The top end is exact, so the range is truly inclusive.
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

} // namespace Platform
