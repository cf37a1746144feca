/*
 * Init adds transformationAdditional to the actor and Stop takes the same field back, so a
 * negative value shrinks first and grows back on Stop.
 */
#include "Buffs/TransformationBuff.h"

#include "Actors/Actor.h"

namespace Vorad::Buffs {

void TransformationBuff::Init(Actors::Actor* target) {
    Buff::Init(target);
    target->IncreaseTransformationAdditional(transformationAdditional);
}

void TransformationBuff::Stop() {
    if (!BeginStop()) return;
    if (auto* a = Actor()) a->DecreaseTransformationAdditional(transformationAdditional);
    Buff::Stop();
}

} // namespace Vorad::Buffs
