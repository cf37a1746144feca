#pragma once

#include "Actors/ChampionRangeActor.h"

namespace Vorad::Actors {

// The healer hero: casts from range.
class ChampionHealerActor : public ChampionRangeActor {};

} // namespace Vorad::Actors
