#include "Runes/EvasionRune.h"

#include <algorithm>

#include "Actors/Actor.h"

namespace Vorad::Runes {

EvasionRune::~EvasionRune() { ForgetDeathWatch(); }

void EvasionRune::Init(Actors::Actor* target) {
    Rune::Init(target);
    if (target) {
        healValue = std::min(target->MaxHealth() * coefficient, target->MaxHealth() - target->CurrentHealth());
        healValue = std::max(healValue, 0.0f);
        target->Heal(healValue);
        // A champion revives with fresh health: taking the loan back from it
        // would charge the new life for the old one.
        std::weak_ptr<Rune> weak = weak_from_this();
        deathToken = target->Death.Subscribe([weak](int) {
            if (auto self = std::static_pointer_cast<EvasionRune>(weak.lock())) self->healValue = 0;
        });
    }
    SetTimeOut(duration);
    SetVisualization(visualization);
}

void EvasionRune::ForgetDeathWatch() {
    if (!deathToken) return;
    if (Actors::Actor* target = Actor()) target->Death.Unsubscribe(deathToken);
    deathToken = {};
}

void EvasionRune::Stop() {
    if (!BeginStop()) return;
    std::shared_ptr<Rune> keep = weak_from_this().lock();
    ForgetDeathWatch();
    Rune::Stop();
    Actors::Actor* target = Actor();
    if (!target || target->IsGone() || target->IsDead()) return;
    // Taking back what was lent must not be what kills.
    const float amount = target->CurrentHealth() <= healValue ? target->CurrentHealth() - 1 : healValue;
    // Nothing lent, nothing to take: no hit either, which would rouse the actor
    // and float a number for nothing.
    if (!(amount > 0)) return;
    // Neutral source: the normal damage path, with no one credited.
    target->DealDamage(amount, 0, false);
}

} // namespace Vorad::Runes
