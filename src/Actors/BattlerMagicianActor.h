#pragma once

#include "Actors/BattlerRangeActor.h"

namespace Vorad::Actors {

// Magician: the outer ring of a champion's formation.
class BattlerMagicianActor : public BattlerRangeActor {};

} // namespace Vorad::Actors
