#pragma once

#include "Actors/AdditionalActorConfigParameters.h"

namespace Vorad::Actors {

// The melee boss's reach and rock blast, read from its configuration.
class BossMeleeActorParameters : public AdditionalActorConfigParameters {
public:
    float DamageRange() const { return damageRange; }
    float RockDamageRange() const { return rockDamageRange; }
    int RockDropCooldown() const { return rockDropCooldown; }

    void Serialize(Platform::FieldReader& r) override;

    // Strike distance beyond the two bodies' radii.
    float damageRange = 0;
    // Blast radius of a thrown rock.
    float rockDamageRange = 0;
    int rockDropCooldown = 10;
};

} // namespace Vorad::Actors
