/*
 * Heals once on Init and sets no timeout, so no timer keeps the rune alive.
 */
#include "Runes/HealRune.h"

#include "Actors/Actor.h"

namespace Vorad::Runes {

void HealRune::Init(Actors::Actor* target) {
    Rune::Init(target);
    if (target) target->Heal(target->MaxHealth() * healCoefficient);
    PlayVisualizationOnce(vfx);
}

} // namespace Vorad::Runes
