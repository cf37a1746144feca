#pragma once

#include "Actors/MeleeActorParameters.h"

namespace Vorad::Actors {

// The strike distance of a melee hero.
class ChampionMeleeActorParameters : public MeleeActorParameters {};

} // namespace Vorad::Actors
