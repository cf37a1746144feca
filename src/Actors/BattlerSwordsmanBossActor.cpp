/*
 * Registers the boss's swordsman as a component; its behaviour is inherited from
 * BattlerMeleeActor.
 */
#include "Actors/BattlerSwordsmanBossActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BattlerSwordsmanBossActor);

} // namespace Vorad::Actors
