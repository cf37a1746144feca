/*
 * Raises the target's attack-range multiplier in Init and lowers it by the same coefficient in
 * Stop, at most once.
 */
#include "Buffs/AttackRangeBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void AttackRangeBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseAttackRangeMultiplier(attackRangeCoefficient);
}

void AttackRangeBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->DecreaseAttackRangeMultiplier(attackRangeCoefficient);
    Buff::Stop();
}

} // namespace Vorad::Buffs
