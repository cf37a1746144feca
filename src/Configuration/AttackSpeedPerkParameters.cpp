/*
 * Registers the attack speed perk among the loadable PerkParameters types.
 */
#include "Configuration/AttackSpeedPerkParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, AttackSpeedPerkParameters);

} // namespace Vorad::Configuration
