#pragma once

#include "Actors/AdditionalActorConfigParameters.h"

namespace Vorad::Actors {

// What the melee kinds' parameter records share: the strike distance.
class MeleeActorParameters : public AdditionalActorConfigParameters {
public:
    // How far beyond the two bodies' radii a strike lands.
    float DamageRange() const { return damageRange; }

    void Serialize(Platform::FieldReader& r) override;

    float damageRange = 0;

protected:
    MeleeActorParameters() = default;
};

} // namespace Vorad::Actors
