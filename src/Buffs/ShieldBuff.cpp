/*
 * Counts the actor's Damaged events while the extra absorption is on and stops itself at the
 * limit: with hitsNumber 3, the third event brings counter to 3. A limit of 1 or less ends on the
 * first.
 */
#include "Buffs/ShieldBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void ShieldBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseDamageAbsorptionMultiplier(AbsorptionCoefficient);
    target->Damaged.Subscribe(this, &ShieldBuff::OnDamaged);
}

void ShieldBuff::OnDamaged() {
    ++counter;
    // Stopping may release this buff: nothing may follow it.
    if (counter >= hitsNumber) Stop();
}

void ShieldBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) {
        a->DecreaseDamageAbsorptionMultiplier(AbsorptionCoefficient);
        a->Damaged.Unsubscribe(this, &ShieldBuff::OnDamaged);
    }
    Buff::Stop();
}

} // namespace Vorad::Buffs
