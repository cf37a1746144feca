/*
 * Draws the range's random values from the shared Platform::Random generator.
 */
#include "FloatRange.h"

#include "Platform/Random.h"

namespace Vorad {

float FloatRange::GetRandom() const { return Platform::Random::Range(min, max); }

} // namespace Vorad
