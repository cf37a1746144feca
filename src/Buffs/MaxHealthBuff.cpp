/*
 * Init adds maximum health and Stop subtracts it using the same coefficient, skipping the actor if
 * it is gone.
 */
#include "Buffs/MaxHealthBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void MaxHealthBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->AddMaxHealth(healthCoefficient);
}

void MaxHealthBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->SubtractMaxHealth(healthCoefficient);
    Buff::Stop();
}

} // namespace Vorad::Buffs
