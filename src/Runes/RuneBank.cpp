/*
 * Has the rune bank asset checked by the bank's own CheckAsset.
 */
#include "Runes/RuneBank.h"

#include "Platform/AssetChecks.h"

namespace Vorad::Runes {

PLATFORM_ASSET_CHECK("DataBanks/RuneBank", &RuneBank::CheckAsset);

} // namespace Vorad::Runes
