/*
 * Loads the size of the perk offer and rejects counts the draw cannot use.
 */
#include "Configuration/ConfigurationParameters.h"

#include "Platform/AssetChecks.h"

namespace Vorad::Configuration {

PLATFORM_ASSET_CHECK("Parameters/ConfigurationParameters", &ConfigurationParameters::CheckAsset);

void ConfigurationParameters::Serialize(Platform::FieldReader& r) {
    r("countPerks", countPerks)("countSets", countSets);
    if (countPerks < 1) r.FailAt(r.ChildPath("countPerks"), "a perk choice needs at least one perk");
    // Zero is allowed: PlayerConfigurationController then draws no sets at all.
    if (countSets < 0) r.FailAt(r.ChildPath("countSets"), "cannot be negative");
}

} // namespace Vorad::Configuration
