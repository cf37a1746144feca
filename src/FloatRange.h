#pragma once

#include "Platform/FieldReader.h"

namespace Vorad {

// Float range authored in assets.
struct FloatRange {
    float min = 0;
    float max = 0;

    // Uniform in [min, max], both inclusive.
    float GetRandom() const;

    void Serialize(Platform::FieldReader& r) { r("min", min)("max", max); }
    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

} // namespace Vorad
