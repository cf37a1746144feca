/*
 * Enters this RuneParameters kind in the type registry.
 */
#include "Runes/MovementSpeedPerkParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Runes {

PLATFORM_REGISTER_TYPE(RuneParameters, MovementSpeedPerkParameters);

} // namespace Vorad::Runes
