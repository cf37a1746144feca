/*
 * Registers the archer as a component; its behaviour is inherited from BattlerRangeActor.
 */
#include "Actors/BattlerArcherActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BattlerArcherActor);

} // namespace Vorad::Actors
