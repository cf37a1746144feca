/*
 * Registers ChampionRangeActor as a component, so templates can carry it.
 */
#include "Actors/ChampionRangeActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(ChampionRangeActor);

} // namespace Vorad::Actors
