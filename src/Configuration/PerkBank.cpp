/*
 * Ties the perk catalogue's asset path to its check.
 */
#include "Configuration/PerkBank.h"

#include "Platform/AssetChecks.h"

namespace Vorad::Configuration {

PLATFORM_ASSET_CHECK("DataBanks/PerkBank", &PerkBank::CheckAsset);

} // namespace Vorad::Configuration
