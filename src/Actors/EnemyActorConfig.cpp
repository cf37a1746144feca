/*
 * Reads a battler kind: the upgrade flag and both texts are required, collision damage and
 * difficulty are optional.
 */
#include "Actors/EnemyActorConfig.h"

namespace Vorad::Actors {

void EnemyActorConfig::Serialize(Platform::FieldReader& r) {
    ActorConfig::Serialize(r);
    r("isAvailableUpgrade", isAvailableUpgrade)("battlerName", battlerName)("battlerDescription", battlerDescription);
    r.Optional("collisionDamage", collisionDamage).Optional("difficulty", difficulty);
}

} // namespace Vorad::Actors
