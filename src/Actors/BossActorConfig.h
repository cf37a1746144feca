#pragma once

#include "Actors/ActorConfig.h"

namespace Vorad::Actors {

// A boss; its killer is given the battler of battlerPrefab.
class BossActorConfig : public ActorConfig {
public:
    const Platform::AssetPath& BattlerPrefab() const { return battlerPrefab; }
    float CollisionDamage() const { return collisionDamage; }
    int Difficulty() const { return difficulty; }

    void Serialize(Platform::FieldReader& r) override;

    Platform::AssetPath battlerPrefab;
    float collisionDamage = 0;
    int difficulty = 0;
};

} // namespace Vorad::Actors
