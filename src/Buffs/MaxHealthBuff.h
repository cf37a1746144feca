#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// More maximum health: coefficient times the initial maximum, keeping the
// health fraction both when applied and when taken back.
class MaxHealthBuff : public Buff {
public:
    explicit MaxHealthBuff(float healthCoefficient) : healthCoefficient(healthCoefficient) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float healthCoefficient = 0;
};

} // namespace Vorad::Buffs
