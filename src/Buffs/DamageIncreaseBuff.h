#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// More damage taken: takes from the armor multiplier.
class DamageIncreaseBuff : public Buff {
public:
    explicit DamageIncreaseBuff(float increaseCoefficient) : increaseCoefficient(increaseCoefficient) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float increaseCoefficient = 0;
};

} // namespace Vorad::Buffs
