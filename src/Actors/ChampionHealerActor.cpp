/*
 * Registers ChampionHealerActor as a component, so templates can carry it.
 */
#include "Actors/ChampionHealerActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(ChampionHealerActor);

} // namespace Vorad::Actors
