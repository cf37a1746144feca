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

    void Serialize(Platform::FieldReader& r) override;

    // Seconds of the game clock left in the round, and in the current perk window.
    int64_t RemainingTime() const;
    int64_t RemainingTimeForPerk() const;
    int64_t PerkChoiceDuration() const { return perkChoiceDuration; }
    bool IsLevelStarted() const { return isLevelStarted; }

    // True while the round runs.
    bool isLevelStarted = false;
    // Game-clock seconds at which the round and the current perk window started.
    int64_t startGameTime = 0;
    int64_t startPerkTime = 0;
    int64_t perkChoiceDuration = 0;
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
