/*
 * Adds its coefficient to the target's attack-speed multiplier in Init; Stop takes it back once,
 * if the actor still exists.
 */
#include "Buffs/AttackSpeedBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void AttackSpeedBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseAttackSpeedMultiplier(attackSpeedCoefficient);
}

void AttackSpeedBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->DecreaseAttackSpeedMultiplier(attackSpeedCoefficient);
    Buff::Stop();
}

} // namespace Vorad::Buffs
