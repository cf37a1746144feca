/*
 * Registers the damage perk under PerkParameters for loading by "$type".
 */
#include "Configuration/DamagePerkParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, DamagePerkParameters);

} // namespace Vorad::Configuration
