#pragma once

#include "Actors/BattlerMeleeActor.h"

namespace Vorad::Actors {

// Swordsman: the middle ring of a champion's formation.
class BattlerSwordsmanActor : public BattlerMeleeActor {};

} // namespace Vorad::Actors
