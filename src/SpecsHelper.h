#pragma once

#include "Actors/EActorType.h"
#include "ESpecType.h"

namespace Vorad {

// Turns a base statistic and the player's upgrades into the value used in a
// round and shown on the upgrade screens: the one place multipliers apply.
class SpecsHelper {
public:
    SpecsHelper() = delete;

    // heroID is a hero id for champions, a battler kind id for battlers. An
    // unknown statistic, or a unit without a configuration, gives 0.
    static float CalculateSpecs(int heroID, ESpecType spec, EActorType actorType);
    // What the upgrades add to the base value (negative for the attack interval).
    static float GetAdditionalSpecs(int heroID, ESpecType spec, EActorType actorType);
};

} // namespace Vorad
