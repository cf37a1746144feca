/*
 * Registers the hero catalogue's asset check under the path "DataBanks/HeroBank".
 */
#include "Heroes/HeroBank.h"

#include "Platform/AssetChecks.h"

namespace Vorad::Heroes {

PLATFORM_ASSET_CHECK("DataBanks/HeroBank", &HeroBank::CheckAsset);

} // namespace Vorad::Heroes
