/*
 * Init adds damageCoefficient to the actor's damage multiplier and Stop subtracts the field again,
 * so it must keep its value meanwhile.
 */
#include "Buffs/DamageBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void DamageBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseDamageMultiplier(damageCoefficient);
}

void DamageBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->DecreaseDamageMultiplier(damageCoefficient);
    Buff::Stop();
}

} // namespace Vorad::Buffs
