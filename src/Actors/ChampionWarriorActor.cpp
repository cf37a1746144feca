/*
 * Registers ChampionWarriorActor as a component, so templates can carry it.
 */
#include "Actors/ChampionWarriorActor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(ChampionWarriorActor);

} // namespace Vorad::Actors
