/*
 * Init and Stop make opposite calls with increaseCoefficient, and BeginStop lets the undo through
 * once, so repeated stops cannot shift the multiplier.
 */
#include "Buffs/DamageIncreaseBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void DamageIncreaseBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseDamageIncreaseMultiplier(increaseCoefficient);
}

void DamageIncreaseBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->DecreaseDamageIncreaseMultiplier(increaseCoefficient);
    Buff::Stop();
}

} // namespace Vorad::Buffs
