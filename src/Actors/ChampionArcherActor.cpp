/*
 * Registers ChampionArcherActor as a component, so templates can carry it.
 */
#include "Actors/ChampionArcherActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(ChampionArcherActor);

} // namespace Vorad::Actors
