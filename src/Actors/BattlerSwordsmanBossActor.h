#pragma once

#include "Actors/BattlerMeleeActor.h"

namespace Vorad::Actors {

// The boss's swordsman, left to whoever kills a boss; its kind puts it in the reserve.
class BattlerSwordsmanBossActor : public BattlerMeleeActor {};

} // namespace Vorad::Actors
