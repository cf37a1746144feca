#pragma once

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

    // The round's earnings, whole: halves round to even; experience is capped by
    // what the selected hero can still take.
    int EarnedCoins() const;
    int EarnedExperience() const;

    // True while the round runs.
    bool isLevelStarted = false;
    // Earnings before rounding and the counts the result screen shows.
    float earnedCoins = 0;
    float earnedExperience = 0;
    int championKills = 0;
    int battlersKills = 0;
    int useBonuses = 0;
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
