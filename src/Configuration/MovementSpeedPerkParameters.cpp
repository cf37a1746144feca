/*
 * Makes the movement speed perk available as a PerkParameters type.
 */
#include "Configuration/MovementSpeedPerkParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, MovementSpeedPerkParameters);

} // namespace Vorad::Configuration
