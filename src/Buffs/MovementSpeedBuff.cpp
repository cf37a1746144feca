/*
 * Init raises the actor's speed multiplier and Stop lowers it by the same field; an actor already
 * gone is skipped, yet Buff::Stop still runs.
 */
#include "Buffs/MovementSpeedBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void MovementSpeedBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseMovementSpeedMultiplier(movementSpeedCoefficient);
}

void MovementSpeedBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->DecreaseMovementSpeedMultiplier(movementSpeedCoefficient);
    Buff::Stop();
}

} // namespace Vorad::Buffs
