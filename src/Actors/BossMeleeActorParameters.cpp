/*
 * Reads the melee boss's distances and reports any negative value at its own field path. Zero
 * passes: BossMeleeActor adds the body radii to the strike distance, so such a strike still
 * reaches enemies that touch the boss.
 */
#include "Actors/BossMeleeActorParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_TYPE(AdditionalActorConfigParameters, BossMeleeActorParameters);

void BossMeleeActorParameters::Serialize(Platform::FieldReader& r) {
    r("damageRange", damageRange)("rockDamageRange", rockDamageRange).Optional("rockDropCooldown", rockDropCooldown);
    if (damageRange < 0) r.FailAt(r.ChildPath("damageRange"), "a distance cannot be negative");
    if (rockDamageRange < 0) r.FailAt(r.ChildPath("rockDamageRange"), "a radius cannot be negative");
    if (rockDropCooldown < 0) r.FailAt(r.ChildPath("rockDropCooldown"), "a cooldown cannot be negative");
}

} // namespace Vorad::Actors
