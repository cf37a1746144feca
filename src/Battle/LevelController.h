#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/AssetPath.h"
#include "Platform/Component.h"

namespace Vorad::Actors {
class Actor;
class BattlerActor;
} // namespace Vorad::Actors

namespace Vorad {

// Runs one round in a battle scene: spawns its units and keeps the round's
// state. One per battle scene, reached through Global::LevelController().
class LevelController : public Platform::Component {
public:
    static LevelController* Instance() { return instance; }

    // A neutral battler at a random walkable point; nothing when the map has
    // none (or there is no navigation helper).
    Actors::BattlerActor* SpawnBattler();
    // A neutral battler from a random battler template, at position.
    Actors::BattlerActor* SpawnBattler(const glm::vec3& position);
    // As above, then joined to that team's champion.
    Actors::BattlerActor* SpawnBattler(const glm::vec3& position, int teamID);

    // Seconds of the round left on the game clock; negative once it is over.
    int64_t RemainingTime() const;

    void Serialize(Platform::FieldReader& r) override;

    // True while the round runs.
    bool isLevelStarted = false;
    // Game-clock second the round started at.
    int64_t startGameTime = 0;
    // Battler templates; each spawn picks one at random.
    std::vector<Platform::AssetPath> battlerPrefabs;

protected:
    void Awake() override;
    void OnDestroy() override;

    // A unit spawned by this controller died; killerTeam is the killer's team.
    void OnEnemyDestroyed(Actors::Actor* actor, int killerTeam);

private:
    static inline LevelController* instance = nullptr;
};

} // namespace Vorad
