/*
 * Registers the melee hero's parameter record under its base type.
 */
#include "Actors/ChampionMeleeActorParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_TYPE(AdditionalActorConfigParameters, ChampionMeleeActorParameters);

} // namespace Vorad::Actors
