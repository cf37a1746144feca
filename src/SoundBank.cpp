/*
 * Registers the sound catalogue's check under its asset path.
 */
#include "SoundBank.h"

#include "Platform/AssetChecks.h"

namespace Vorad {

PLATFORM_ASSET_CHECK("DataBanks/SoundBank", &SoundBank::CheckAsset);

} // namespace Vorad
