#pragma once

#include <memory>

#include "Buffs/Buff.h"
#include "VFX.h"

namespace Vorad::Buffs {

class AttackSpeedBuff;
class DamageBuff;

// Strikes back after being hit: every hit grants a damage and an attack-speed
// bonus for `duration` seconds, replacing the previous pair, so bursts restart
// rather than stack.
class RevengeDamageBuff : public Buff {
public:
    RevengeDamageBuff(float damageCoefficient, float attackSpeedCoefficient, float duration, VFX visualization)
        : damageCoefficient(damageCoefficient), attackSpeedCoefficient(attackSpeedCoefficient), duration(duration),
          visualization(std::move(visualization)) {}
    ~RevengeDamageBuff() override;

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float damageCoefficient = 0;
    float attackSpeedCoefficient = 0;
    float duration = 0;
    // The effect shown on the actor while a burst lasts.
    VFX visualization;
    std::shared_ptr<DamageBuff> damageBuff;
    std::shared_ptr<AttackSpeedBuff> attackSpeedBuff;

private:
    void OnDamaged();
    void EndBurst();
};

} // namespace Vorad::Buffs
