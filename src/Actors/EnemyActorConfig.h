/*
 * Holds the record of one battler kind on top of the shared actor statistics; Serialize fills the
 * fields and the getters give read access.
 */
#pragma once

#include <string>

#include "Actors/ActorConfig.h"

namespace Vorad::Actors {

// One battler kind (the entries of the battler catalogue).
class EnemyActorConfig : public ActorConfig {
public:
    bool IsAvailableUpgrade() const { return isAvailableUpgrade; }
    const std::string& BattlerName() const { return battlerName; }
    // Returns battlerDescription, the name the field also has in the data.
    const std::string& Description() const { return battlerDescription; }
    float CollisionDamage() const { return collisionDamage; }
    int Difficulty() const { return difficulty; }

    void Serialize(Platform::FieldReader& r) override;

    bool isAvailableUpgrade = false;
    std::string battlerName;
    std::string battlerDescription;
    float collisionDamage = 0;
    int difficulty = 0;
};

} // namespace Vorad::Actors
