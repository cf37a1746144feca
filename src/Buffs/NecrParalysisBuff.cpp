#include "Buffs/NecrParalysisBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void NecrParalysisBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->SetEnabled(false);
}

void NecrParalysisBuff::Stop() {
    if (!BeginStop()) return;
    // An actor on its way out is not woken up again: its agent would rejoin the crowd.
    if (auto* a = Actor(); a && !a->IsGone()) a->SetEnabled(true);
    Buff::Stop();
}

} // namespace Vorad::Buffs
