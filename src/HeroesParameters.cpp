/*
 * Reads the level table and the optional locked material, and accepts only thresholds that start
 * at 0 and rise strictly from row to row.
 */
#include "HeroesParameters.h"

#include <string>

#include "Platform/AssetChecks.h"

namespace Vorad {

PLATFORM_ASSET_CHECK("Parameters/HeroesParameters", &HeroesParameters::CheckAsset);

void HeroesParameters::Serialize(Platform::FieldReader& r) {
    r("heroLevelsInfo", heroLevelsInfo);
    r.Optional("lockedMaterial", lockedMaterial);
    // The level walk relies on this shape: level 1 from the start, each level further on.
    const std::string rows = r.ChildPath("heroLevelsInfo");
    if (heroLevelsInfo.empty()) r.FailAt(rows, "needs at least one level");
    // Row 0 is read directly, so the check for an empty table has to come first.
    if (heroLevelsInfo[0].requiredExperience != 0) r.FailAt(rows + "/0/requiredExperience", "level 1 must need 0");
    // Equal neighbours are refused too, which gives every level below the last a width above 0:
    // thresholds 0, 100, 100 fail at row 2.
    for (size_t i = 1; i < heroLevelsInfo.size(); ++i)
        if (heroLevelsInfo[i].requiredExperience <= heroLevelsInfo[i - 1].requiredExperience)
            r.FailAt(rows + "/" + std::to_string(i) + "/requiredExperience", "must be above the previous level's");
}

} // namespace Vorad
