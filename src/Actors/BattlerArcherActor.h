#pragma once

#include "Actors/BattlerRangeActor.h"

namespace Vorad::Actors {

// Archer: the rear ring of a champion's formation.
class BattlerArcherActor : public BattlerRangeActor {};

} // namespace Vorad::Actors
