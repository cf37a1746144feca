/*
 * Adds the boss fields to ActorConfig's own. An empty battlerPrefab makes BossActor log an error
 * and give no reward.
 */
#include "Actors/BossActorConfig.h"

namespace Vorad::Actors {

void BossActorConfig::Serialize(Platform::FieldReader& r) {
    ActorConfig::Serialize(r);
    r.Optional("battlerPrefab", battlerPrefab)
        .Optional("collisionDamage", collisionDamage)
        .Optional("difficulty", difficulty);
}

} // namespace Vorad::Actors
