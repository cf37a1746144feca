/*
 * Reads the round and roster settings and reports inconsistent values, then picks the material a
 * team wears. The checks follow the reads because they judge the loaded values. TeamMaterial still
 * tests for an empty list, which a default-constructed object has and which would make it divide
 * by zero.
 */
#include "GameParameters.h"

#include "Platform/AssetChecks.h"

namespace Vorad {

PLATFORM_ASSET_CHECK("Parameters/GameParameters", &GameParameters::CheckAsset);

void GameParameters::Serialize(Platform::FieldReader& r) {
    r("minChampion", minChampion)("maxChampion", maxChampion)("maxReviveCount", maxReviveCount);
    r("roundDuration", roundDuration)("championReviveTime", championReviveTime)("memberNames", memberNames);
    if (minChampion < 1 || maxChampion < minChampion)
        r.FailAt(r.ChildPath("maxChampion"), "needs 1 <= minChampion <= maxChampion");
    if (roundDuration <= 0) r.FailAt(r.ChildPath("roundDuration"), "must be positive");
    r("teamMaterials", teamMaterials);
    if (teamMaterials.empty()) r.FailAt(r.ChildPath("teamMaterials"), "needs at least one material");
    for (size_t i = 0; i < teamMaterials.size(); ++i)
        if (!teamMaterials[i])
            r.FailAt(r.ChildPath("teamMaterials") + "/" + std::to_string(i), "a team needs a material");
}

Platform::MaterialRef GameParameters::TeamMaterial(int teamID) const {
    if (teamMaterials.empty()) return nullptr;
    const auto count = static_cast<int64_t>(teamMaterials.size());
    // Signed 64-bit arithmetic is needed because the shifted id can be negative. With 3 materials,
    // team 5 gives 4 % 3 = 1, while team 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2.
    const int64_t slot = ((static_cast<int64_t>(teamID) - 1) % count + count) % count;
    return teamMaterials[static_cast<size_t>(slot)];
}

} // namespace Vorad
