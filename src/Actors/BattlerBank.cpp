/*
 * Ties BattlerBank::CheckAsset to the battler catalogue's asset path for asset checks.
 */
#include "Actors/BattlerBank.h"

#include "Platform/AssetChecks.h"

namespace Vorad::Actors {

PLATFORM_ASSET_CHECK("DataBanks/BattlerBank", &BattlerBank::CheckAsset);

} // namespace Vorad::Actors
