#pragma once

#include "Actors/ChampionRangeActor.h"

namespace Vorad::Actors {

// The druid hero: casts from range.
class ChampionDruidActor : public ChampionRangeActor {};

} // namespace Vorad::Actors
