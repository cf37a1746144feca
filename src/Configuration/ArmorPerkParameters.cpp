/*
 * Registers the armor perk under PerkParameters for loading by "$type".
 */
#include "Configuration/ArmorPerkParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, ArmorPerkParameters);

} // namespace Vorad::Configuration
