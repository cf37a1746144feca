/*
 * Turns hits on the actor into short bursts made of two separate buffs, each with its own timeout.
 * Init listens to the actor's Damaged event, OnDamaged swaps the old pair for a new one, and Stop
 * ends both the listening and the running pair.
 */
#include "Buffs/RevengeDamageBuff.h"

#include "Actors/Actor.h"
#include "Buffs/AttackSpeedBuff.h"
#include "Buffs/DamageBuff.h"

namespace Vorad::Buffs {

RevengeDamageBuff::~RevengeDamageBuff() = default;

void RevengeDamageBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->Damaged.Subscribe(this, &RevengeDamageBuff::OnDamaged);
}

void RevengeDamageBuff::OnDamaged() {
    Actors::Actor* a = Actor();
    if (!a || IsStopped()) return;
    EndBurst();
    // A killing hit still ends the old burst but starts no new one.
    if (a->IsDead()) return;
    // Weak, so the Ended handlers neither keep this buff alive nor use it after its release.
    std::weak_ptr<Buff> weak = weak_from_this();

    auto damage = std::make_shared<DamageBuff>(damageCoefficient);
    damage->SetTimeOut(duration);
    // Only the pair this buff still holds is let go when it times out.
    damage->Ended.Subscribe([weak, inner = damage.get()] {
        auto self = std::static_pointer_cast<RevengeDamageBuff>(weak.lock());
        if (self && self->damageBuff.get() == inner) self->damageBuff = nullptr;
    });
    damageBuff = damage;
    a->AddBuff(damage);
    damage->SetVisualization(this->visualization);

    auto speed = std::make_shared<AttackSpeedBuff>(attackSpeedCoefficient);
    speed->SetTimeOut(duration);
    speed->Ended.Subscribe([weak, inner = speed.get()] {
        auto self = std::static_pointer_cast<RevengeDamageBuff>(weak.lock());
        if (self && self->attackSpeedBuff.get() == inner) self->attackSpeedBuff = nullptr;
    });
    attackSpeedBuff = speed;
    a->AddBuff(speed);
}

void RevengeDamageBuff::EndBurst() {
    // Moving empties the member before Stop raises Ended, so the handler finds no match and leaves
    // the member alone.
    if (auto damage = std::move(damageBuff)) damage->Stop();
    if (auto speed = std::move(attackSpeedBuff)) speed->Stop();
}

void RevengeDamageBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->Damaged.Unsubscribe(this, &RevengeDamageBuff::OnDamaged);
    EndBurst();
    Buff::Stop();
}

} // namespace Vorad::Buffs
