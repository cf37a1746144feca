/*
 * Reads one level row and rejects a negative point grant; how the experience thresholds compare
 * between rows is checked by HeroesParameters.
 */
#include "Heroes/HeroLevelInfo.h"

namespace Vorad::Heroes {

void HeroLevelInfo::Serialize(Platform::FieldReader& r) {
    r("requiredExperience", requiredExperience)("countImprovementPoints", countImprovementPoints);
    if (countImprovementPoints < 0) r.FailAt(r.ChildPath("countImprovementPoints"), "must not be negative");
}

} // namespace Vorad::Heroes
