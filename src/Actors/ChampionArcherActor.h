#pragma once

#include "Actors/ChampionRangeActor.h"

namespace Vorad::Actors {

// The archer hero: shoots arrows from range.
class ChampionArcherActor : public ChampionRangeActor {};

} // namespace Vorad::Actors
