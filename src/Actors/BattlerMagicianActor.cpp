/*
 * Registers the magician as a component; its behaviour is inherited from BattlerRangeActor.
 */
#include "Actors/BattlerMagicianActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BattlerMagicianActor);

} // namespace Vorad::Actors
