/*
 * Registers ChampionDruidActor as a component, so templates can carry it.
 */
#include "Actors/ChampionDruidActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(ChampionDruidActor);

} // namespace Vorad::Actors
