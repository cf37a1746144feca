#pragma once

#include "Actors/MeleeActorParameters.h"

namespace Vorad::Actors {

// The strike distance of a melee battler kind.
class BattleMeleeActorParameters : public MeleeActorParameters {};

} // namespace Vorad::Actors
