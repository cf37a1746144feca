#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// More damage dealt: adds to the damage multiplier.
class DamageBuff : public Buff {
public:
    explicit DamageBuff(float damageCoefficient) : damageCoefficient(damageCoefficient) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float damageCoefficient = 0;
};

} // namespace Vorad::Buffs
