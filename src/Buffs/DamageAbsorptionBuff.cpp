/*
 * Adds the coefficient to the actor's absorption multiplier in Init and subtracts it in Stop, so
 * absorptionCoefficient must not change in between.
 */
#include "Buffs/DamageAbsorptionBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void DamageAbsorptionBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseDamageAbsorptionMultiplier(absorptionCoefficient);
}

void DamageAbsorptionBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->DecreaseDamageAbsorptionMultiplier(absorptionCoefficient);
    Buff::Stop();
}

} // namespace Vorad::Buffs
