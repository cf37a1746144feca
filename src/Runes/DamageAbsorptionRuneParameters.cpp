/*
 * Registers the type as a RuneParameters kind that assets can name.
 */
#include "Runes/DamageAbsorptionRuneParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Runes {

PLATFORM_REGISTER_TYPE(RuneParameters, DamageAbsorptionRuneParameters);

} // namespace Vorad::Runes
