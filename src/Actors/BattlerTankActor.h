#pragma once

#include "Actors/BattlerMeleeActor.h"

namespace Vorad::Actors {

// Tank: the front ring of a champion's formation.
class BattlerTankActor : public BattlerMeleeActor {};

} // namespace Vorad::Actors
