#include "Buffs/FogZoneBuff.h"

#include "Actors/Actor.h"
#include "CoroutinesHolder.h"
#include "Global.h"
#include "Platform/Log.h"

namespace Vorad::Buffs {

namespace {
// Free of the buff: the routine reads nothing but the actor, which it checks.
Platform::Routine ZoneDamage(Platform::Ref<Actors::Actor> actor, float interval, float healthValue) {
    for (;;) {
        co_await Platform::WaitForSeconds{interval};
        Actors::Actor* a = actor.Get();
        if (!a || a->IsGone()) co_return;
        a->DealDamage(healthValue, 0, false);
    }
}
} // namespace

void FogZoneBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    if (!(interval > 0)) {
        Platform::Log::Warning("Fog damage interval must be greater than 0 (got ", interval, "); no damage dealt");
        return;
    }
    // Hosted on the routine holder so it keeps going while the actor's object is inactive.
    auto* holder = Global::CoroutinesHolder();
    if (!holder) {
        Platform::Log::Warning("No routine holder; fog deals no damage to ", target->gameObject()->Name());
        return;
    }
    zoneDamageRoutine = holder->StartRoutine(ZoneDamage(target, interval, healthValue));
}

void FogZoneBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* holder = Global::CoroutinesHolder()) holder->StopRoutine(zoneDamageRoutine);
    zoneDamageRoutine = {};
    Buff::Stop();
}

} // namespace Vorad::Buffs
