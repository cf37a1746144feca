/*
 * Listens to the target's health changes and replaces an inner damage buff each time, sized by the
 * health missing; full health or Stop removes it.
 */
#include "Buffs/BerserkBuff.h"

#include "Actors/Actor.h"
#include "Buffs/DamageBuff.h"

namespace Vorad::Buffs {

BerserkBuff::~BerserkBuff() = default;

void BerserkBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    // Called at once because the target may already be wounded; it needs the actor set by
    // Buff::Init.
    UpdateState();
    target->HealthChanged.Subscribe(this, &BerserkBuff::UpdateState);
}

void BerserkBuff::UpdateState() {
    Actors::Actor* a = Actor();
    if (!a || IsStopped()) return;
    const float health = a->NormalizeHealth();
    if (health >= 1.0f) {
        EndDamageBuff();
        return;
    }
    // At zero the actor is dying: the bonus it had stays until the buff goes.
    if (health <= 0.0f) return;
    // The old bonus ends first so the two never add up. Coefficient 0.5 at 40% health gives 0.3.
    EndDamageBuff();
    damageBuff = std::make_shared<DamageBuff>(coefficient * (1.0f - health));
    a->AddBuff(damageBuff);
}

void BerserkBuff::EndDamageBuff() {
    if (!damageBuff) return;
    std::shared_ptr<DamageBuff> inner = std::move(damageBuff);
    inner->Stop();
}

void BerserkBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->HealthChanged.Unsubscribe(this, &BerserkBuff::UpdateState);
    EndDamageBuff();
    Buff::Stop();
}

} // namespace Vorad::Buffs
