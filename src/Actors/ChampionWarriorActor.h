#pragma once

#include "Actors/ChampionMeleeActor.h"

namespace Vorad::Actors {

// The warrior hero: sword and shoulder plates, fights up close.
class ChampionWarriorActor : public ChampionMeleeActor {};

} // namespace Vorad::Actors
