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
}

} // namespace Vorad
