#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// More armor: adds to the armor multiplier, which divides incoming damage.
class DamageAbsorptionBuff : public Buff {
public:
    explicit DamageAbsorptionBuff(float absorptionCoefficient) : absorptionCoefficient(absorptionCoefficient) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float absorptionCoefficient = 0;
};

} // namespace Vorad::Buffs
