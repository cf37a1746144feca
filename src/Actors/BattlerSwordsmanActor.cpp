/*
 * Registers the swordsman as a component; its behaviour is inherited from BattlerMeleeActor.
 */
#include "Actors/BattlerSwordsmanActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BattlerSwordsmanActor);

} // namespace Vorad::Actors
