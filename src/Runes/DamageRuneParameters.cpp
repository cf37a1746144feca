/*
 * Makes this RuneParameters kind known to the type registry.
 */
#include "Runes/DamageRuneParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Runes {

PLATFORM_REGISTER_TYPE(RuneParameters, DamageRuneParameters);

} // namespace Vorad::Runes
