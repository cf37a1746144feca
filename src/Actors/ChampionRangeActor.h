#pragma once

#include "Actors/ChampionActor.h"
#include "Actors/RangeAttackActor.h"

namespace Vorad::Actors {

// A hero that shoots; SetAttackEnabled holds its aim back.
class ChampionRangeActor : public RangeAttackActor<ChampionActor> {
protected:
    bool IsAttackEnabled() const override { return isAttackEnabled; }
};

} // namespace Vorad::Actors
