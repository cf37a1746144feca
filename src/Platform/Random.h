#pragma once

#include <cstdint>

namespace Platform {

// The one global uniform generator (xoshiro256**). Its own algorithms, not the
// standard library's distributions, so a seed gives the same run on every build.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    static uint64_t NextU64();
    // Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both inclusive.
    static float Range(float min, float max);
    // Uniform float in [0, 1], both inclusive.
    static float Value();
};

} // namespace Platform
