#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/AssetPath.h"
#include "Platform/Component.h"
#include "Platform/Routine.h"

namespace Vorad::Actors {
class Actor;
class BattlerActor;
} // namespace Vorad::Actors

namespace Vorad::Runes {
class Rune;
class RuneConfig;
class RuneObject;
} // namespace Vorad::Runes

namespace Vorad {

class Chest;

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

    // A chest of a random kind at a random walkable point; none when the map has
    // none, and then no later one either (the next waits for a capture).
    Chest* SpawnChest();
    // A rune of a random kind at a random walkable point; none as above.
    Runes::RuneObject* SpawnRune();
    // The chest and rune routines: wait their interval, then spawn. Starting
    // one that runs restarts it; stopping clears its handle.
    void StartSpawnChestsRoutine();
    void StopSpawnChestsRoutine();
    void StartSpawnRuneRoutine();
    void StopSpawnRuneRoutine();
    bool IsSpawningChest() const { return static_cast<bool>(spawnChestsCoroutine); }
    bool IsSpawningRune() const { return static_cast<bool>(spawnRuneCoroutine); }
    // Runes collected by the player's champion this round.
    int UseBonuses() const { return useBonuses; }

    void Serialize(Platform::FieldReader& r) override;

    // Seconds of game time before a rune, and a chest, appears.
    float spawnRuneInterval = 3;
    float spawnChestsInterval = 3;
    // True while the round runs.
    bool isLevelStarted = false;
    // Battler templates; each spawn picks one at random.
    std::vector<Platform::AssetPath> battlerPrefabs;

protected:
    void Awake() override;
    void OnDestroy() override;

    // A unit spawned by this controller died; killerTeam is the killer's team.
    void OnEnemyDestroyed(Actors::Actor* actor, int killerTeam);
    // A chest was captured: the next one follows after the interval.
    void OnChestCollected();
    // A rune was taken; rune is the effect started on the collecting champion.
    void OnRuneCollected(const std::shared_ptr<Runes::Rune>& rune, const Runes::RuneConfig* config);

    int useBonuses = 0;
    Platform::RoutineHandle spawnRuneCoroutine;
    Platform::RoutineHandle spawnChestsCoroutine;

private:
    Platform::Routine SpawnChestsRoutine();
    Platform::Routine SpawnRuneRoutine();

    static inline LevelController* instance = nullptr;
};

} // namespace Vorad
