/*
 * Registers the tank as a component; its behaviour is inherited from BattlerMeleeActor.
 */
#include "Actors/BattlerTankActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BattlerTankActor);

} // namespace Vorad::Actors
