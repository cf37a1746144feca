/*
 * Registers the maximum health perk among the loadable PerkParameters types.
 */
#include "Configuration/MaxHealthPerkParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, MaxHealthPerkParameters);

} // namespace Vorad::Configuration
