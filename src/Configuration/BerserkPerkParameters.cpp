/*
 * Makes the berserk perk available as a PerkParameters type.
 */
#include "Configuration/BerserkPerkParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, BerserkPerkParameters);

} // namespace Vorad::Configuration
