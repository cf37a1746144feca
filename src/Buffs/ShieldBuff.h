#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// Doubles the armor multiplier's base for a number of hits, then ends. The hit
// that ends it is still softened: the actor reports a hit after dividing by armor.
class ShieldBuff : public Buff {
public:
    static constexpr float AbsorptionCoefficient = 1.0f;

    explicit ShieldBuff(int hitsNumber) : hitsNumber(hitsNumber) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    int hitsNumber = 0;
    int counter = 0;

private:
    void OnDamaged();
};

} // namespace Vorad::Buffs
