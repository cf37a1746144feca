/*
 * Ties the champion catalogue's asset path to its content check.
 */
#include "Actors/ChampionBank.h"

#include "Platform/AssetChecks.h"

namespace Vorad::Actors {

PLATFORM_ASSET_CHECK("DataBanks/ChampionBank", &ChampionBank::CheckAsset);

} // namespace Vorad::Actors
