#pragma once

#include "Platform/FieldReader.h"

namespace Vorad {

// Inclusive integer range authored in assets.
struct IntRange {
    int min = 0;
    int max = 0;

    // Uniform in [min, max], both inclusive; min when max < min.
    int GetRandom() const;
    // Uniform in [trunc(min * coefficient), trunc(max * coefficient + 1)), the
    // products truncated toward zero and clamped to the int range; the lower
    // bound when the span is empty.
    int GetRandom(float coefficient) const;

    void Serialize(Platform::FieldReader& r) { r("min", min)("max", max); }
    friend bool operator==(const IntRange&, const IntRange&) = default;
};

} // namespace Vorad
