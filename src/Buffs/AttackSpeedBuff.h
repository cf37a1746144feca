#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// Faster attacks: adds to the attack-speed multiplier, which divides the attack
// interval. A negative coefficient slows attacks down.
class AttackSpeedBuff : public Buff {
public:
    explicit AttackSpeedBuff(float attackSpeedCoefficient) : attackSpeedCoefficient(attackSpeedCoefficient) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float attackSpeedCoefficient = 0;
};

} // namespace Vorad::Buffs
