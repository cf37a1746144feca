/*
 * Registers the melee battler record under its AdditionalActorConfigParameters base.
 */
#include "Actors/BattleMeleeActorParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_TYPE(AdditionalActorConfigParameters, BattleMeleeActorParameters);

} // namespace Vorad::Actors
