/*
 * Draws random integers from a range that includes both ends, using a generator that leaves out
 * its upper bound.
 */
#include "IntRange.h"

#include <cmath>
#include <limits>

#include "Platform/Random.h"

namespace Vorad {

namespace {
// Converting NaN or an out-of-range float to int is undefined in C++, so NaN becomes 0 and the
// rest is clamped. 2.9 gives 2 and -2.9 gives -2.
int TruncateToInt(float x) {
    if (std::isnan(x)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    const double t = std::trunc(static_cast<double>(x));
    if (t <= lo) return std::numeric_limits<int>::min();
    if (t >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}
} // namespace

int IntRange::GetRandom() const {
    if (max < std::numeric_limits<int>::max()) return Platform::Random::Range(min, max + 1);
    // max + 1 would overflow: draw one lower and shift, keeping every value reachable.
    if (min > std::numeric_limits<int>::min()) return Platform::Random::Range(min - 1, max) + 1;
    // Reached only for the full int range: 32 random bits, 0 to 4294967295, are shifted down so
    // that each int matches exactly one draw.
    return static_cast<int>(static_cast<int64_t>(Platform::Random::NextU64() >> 32) + std::numeric_limits<int>::min());
}

int IntRange::GetRandom(float coefficient) const {
    // The 1 is added after scaling and before truncation: 1 to 3 at 1.5 becomes 1 and 5.5, cut to
    // 5, so 1 to 4 can be drawn.
    return Platform::Random::Range(TruncateToInt(static_cast<float>(min) * coefficient),
                                   TruncateToInt(static_cast<float>(max) * coefficient + 1.0f));
}

} // namespace Vorad
