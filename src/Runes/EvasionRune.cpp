#include "Runes/EvasionRune.h"

#include <algorithm>

#include "Actors/Actor.h"

namespace Vorad::Runes {

void EvasionRune::Init(Actors::Actor* target) {
    Rune::Init(target);
    if (target) {
        healValue = std::min(target->MaxHealth() * coefficient, target->MaxHealth() - target->CurrentHealth());
        healValue = std::max(healValue, 0.0f);
        target->Heal(healValue);
    }
    SetTimeOut(duration);
    SetVisualization(visualization);
}

void EvasionRune::Stop() {
    if (!BeginStop()) return;
    std::shared_ptr<Rune> keep = weak_from_this().lock();
    Rune::Stop();
    Actors::Actor* target = Actor();
    if (!target || target->IsGone()) return;
    // Taking back what was lent must not be what kills.
    const float amount = target->CurrentHealth() <= healValue ? target->CurrentHealth() - 1 : healValue;
    // Nothing lent, nothing to take: no hit either, which would rouse the actor.
    if (!(amount > 0)) return;
    // Neutral source: the normal damage path, with no one credited.
    target->DealDamage(amount, 0, false);
}

} // namespace Vorad::Runes
