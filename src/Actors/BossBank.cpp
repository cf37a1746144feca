/*
 * Ties BossBank::CheckAsset to the boss catalogue's asset path for asset checks.
 */
#include "Actors/BossBank.h"

#include "Platform/AssetChecks.h"

namespace Vorad::Actors {

PLATFORM_ASSET_CHECK("DataBanks/BossBank", &BossBank::CheckAsset);

} // namespace Vorad::Actors
