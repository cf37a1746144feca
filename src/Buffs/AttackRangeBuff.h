#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// Longer (or shorter) reach: adds to the attack-range multiplier.
class AttackRangeBuff : public Buff {
public:
    explicit AttackRangeBuff(float attackRangeCoefficient) : attackRangeCoefficient(attackRangeCoefficient) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float attackRangeCoefficient = 0;
};

} // namespace Vorad::Buffs
