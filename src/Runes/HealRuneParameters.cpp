/*
 * Reads a heal's coefficient and visual from an asset and makes a new HealRune from them for each
 * GetRune call.
 */
#include "Runes/HealRuneParameters.h"

#include <cmath>

#include "Platform/TypeRegistry.h"
#include "Runes/HealRune.h"

namespace Vorad::Runes {

PLATFORM_REGISTER_TYPE(RuneParameters, HealRuneParameters);

std::shared_ptr<Rune> HealRuneParameters::GetRune() const {
    return std::make_shared<HealRune>(coefficient, visualization);
}

void HealRuneParameters::Serialize(Platform::FieldReader& r) {
    r("coefficient", coefficient).Optional("visualization", visualization);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(coefficient >= 0) || !std::isfinite(coefficient))
        r.FailAt(r.ChildPath("coefficient"), "must be a number, 0 or more");
}

} // namespace Vorad::Runes
