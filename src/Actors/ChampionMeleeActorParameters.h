#pragma once

#include "Actors/AdditionalActorConfigParameters.h"

namespace Vorad::Actors {

// Extra values of a melee hero.
class ChampionMeleeActorParameters : public AdditionalActorConfigParameters {
public:
    // How far beyond the two bodies' radii a strike lands.
    float DamageRange() const { return damageRange; }

    void Serialize(Platform::FieldReader& r) override;

    float damageRange = 0;
};

} // namespace Vorad::Actors
