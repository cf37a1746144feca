#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "IUpdatable.h"
#include "Platform/AssetPath.h"
#include "Platform/Component.h"

namespace Platform {
class Transform;
}

namespace Vorad::Actors {
class Actor;
class BattlerActor;
class BossActor;
class ChampionActor;
} // namespace Vorad::Actors

namespace Vorad::Configuration {
class PlayerConfigurationController;
}

namespace Vorad::Runes {
class Rune;
class RuneConfig;
class RuneObject;
} // namespace Vorad::Runes

namespace Vorad {
class Chest;
class ShrinkingZoneController;
} // namespace Vorad
namespace Vorad::UI {
class GameplayScreen;
}

namespace Vorad {

// Runs one round in a battle scene: spawns the champions, battlers and
// bosses, keeps the round clock and the perk windows, counts kills and
// earnings and decides the end. One per battle scene, reached through
// Global::LevelController().
class LevelController : public Platform::Component, public IUpdatable {
public:
    static constexpr float TimeUpdateInterval = 0.2f;
    static constexpr float FirstBattlersDelay = 3;
    static constexpr int FirstBattlersCount = 30;
    static constexpr float BossDelay = 10;

    LevelController();
    ~LevelController() override;

    static LevelController* Instance() { return instance; }

    // Round clock, in whole seconds of the game clock.
    int64_t RemainingTime() const;
    int64_t RemainingTimeForPerk() const;
    int64_t PerkChoiceDuration() const { return perkChoiceDuration; }
    int CountPerkSets() const { return countPerkSets; }
    int CurrentPerkSetIndex() const { return currentPerkSetIndex; }
    int NeedSelectPerks() const { return needSelectPerks; }
    bool IsPerkChoising() const { return isPerkChoising; }
    bool IsLevelStarted() const { return isLevelStarted; }
    // Set once the round has ended; IsWin then tells how.
    bool IsGameOver() const { return isGameOver; }
    bool IsWin() const { return isWin; }
    Configuration::PlayerConfigurationController* PlayerConfigurationController() const {
        return playerConfigurationController.get();
    }

    // Earnings, rounded half to even; experience goes through the hero's adjustment.
    int EarnedCoins() const;
    int EarnedExperience() const;
    int ChampionKills() const { return championKills; }
    int BattlersKills() const { return battlersKills; }
    int UseBonuses() const { return useBonuses; }

    int StartTeamIndex() const { return startTeamIndex; }
    const std::vector<std::string>& PlayerNames() const { return playerNames; }
    Actors::ChampionActor* Player() const;
    // The player's champion first, then the rivals in spawn order; entries stay
    // after death (destroyed champions read as null).
    std::vector<Actors::ChampionActor*> ChampionActors() const;
    // The living boss; null while none is.
    Actors::BossActor* Boss() const;

    // Starts the round against one rival per name.
    void Initialization(const std::vector<std::string>& playerNames);
    // The player picked a perk of the set on screen.
    void PerkSelected();
    // Back to the lobby; a round left midway earns nothing.
    void LeaveLevel();
    // Looks for new opponents, then a new round.
    void FindNewGame();
    void RestartLevel(const std::vector<std::string>& playerNames);
    // Stops the spawners and the zone, and freezes the boss.
    void StopController();

    Actors::ChampionActor* SpawnPlayer();
    void SpawnEnemyChampions();
    Actors::ChampionActor* SpawnEnemyChampion(int team);
    // A neutral battler at a random walkable point; nothing when the map has
    // none (or there is no navigation helper).
    Actors::BattlerActor* SpawnBattler();
    // A neutral battler from a random battler template, at position.
    Actors::BattlerActor* SpawnBattler(const glm::vec3& position);
    // As above, then joined to that team's champion.
    Actors::BattlerActor* SpawnBattler(const glm::vec3& position, int teamID);
    Actors::BossActor* SpawnBoss();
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

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

    // True while the round runs.
    bool isLevelStarted = false;
    // Game-clock second the round started at.
    int64_t startGameTime = 0;

    // Scene data.
    Platform::Ref<Platform::Transform> playerSpawnPoint;
    // Rival champions appear at one of these.
    std::vector<Platform::Ref<Platform::Transform>> battlerSpawnPoints;
    std::vector<Platform::Ref<Platform::Transform>> bossesSpawnPoints;
    // Battler templates; each spawn picks one at random.
    std::vector<Platform::AssetPath> battlerPrefabs;
    Platform::AssetPath enemyChampionPrefab;
    // When set, each rival picks one of these instead of enemyChampionPrefab.
    std::vector<Platform::AssetPath> enemyChampionPrefabs;
    Platform::AssetPath bossMeleePrefab;
    float spawnRuneInterval = 3;
    float spawnChestsInterval = 3;
    float shrinkDelay = 10;
    Platform::Ref<ShrinkingZoneController> shrinkingZoneController;
    // The zone of the field above, else the first one of the scene.
    ShrinkingZoneController* ShrinkingZone() const;
    UI::GameplayScreen* GameplayScreen() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A unit spawned by this controller died; killerTeam is the killer's team.
    void OnEnemyDestroyed(Actors::Actor* actor, int killerTeam);
    // A chest was captured: the next one follows after the interval.
    void OnChestCollected();
    // A rune was taken; rune is the effect started on the collecting champion.
    void OnRuneCollected(const std::shared_ptr<Runes::Rune>& rune, const Runes::RuneConfig* config);

private:
    void OnEnemySpawnedByScenarioDeath(Actors::Actor* actor, int killerTeam);
    void OnPlayerDestroyed(int team);
    void ShowPerks();
    void CheckPerkWindow(int64_t now);
    void CheckGameOver();
    void GameOver(bool win);
    bool IsPlayerLeading() const;

    void StartBattlerRoutine();
    void StartBossRoutine();
    void StartShrinkDelayRoutine();
    Platform::Routine SpawnBattlers();
    Platform::Routine SpawnBossLater();
    Platform::Routine ShrinkDelay();
    void StartShrinking();
    void StopShrinking();
    Platform::Routine RaiseWaveReady();
    Platform::Routine SpawnChestsRoutine();
    Platform::Routine SpawnRuneRoutine();
    void StopRoutineHandle(Platform::RoutineHandle& handle);

    // The battle screens; the round runs without them (tests of the round alone).
    void ShowGameplayScreen();
    void HideRoundScreens();
    void ShowLevelCompletedScreen(bool win);
    void ShowGameplayPerks();
    void UpdatePerkDisplay();
    void SetActivePerkTimer(bool value);
    void NextPerkTimerPosition();

    template <class T>
    T* Spawn(const Platform::AssetPath& prefab, const glm::vec3& position, const char* what);
    glm::vec3 RandomPointOf(const std::vector<Platform::Ref<Platform::Transform>>& points) const;

    static inline LevelController* instance = nullptr;

    std::vector<std::string> playerNames;
    int startTeamIndex = 1;
    Platform::Ref<Actors::ChampionActor> player;
    std::vector<Platform::Ref<Actors::ChampionActor>> championActors;
    Platform::Ref<Actors::BossActor> boss;
    std::unique_ptr<Configuration::PlayerConfigurationController> playerConfigurationController;
    Platform::Ref<UI::GameplayScreen> gameplayScreen;
    bool initialized = false;
    bool isGameOver = false;
    bool isWin = false;
    bool subscribed = false;
    int64_t startPerkTime = 0;
    int64_t perkChoiceDuration = 0;
    int countPerkSets = 0;
    int currentPerkSetIndex = 0;
    int needSelectPerks = 0;
    bool isPerkChoising = false;
    float timeUpdateIntervalTimer = 0;
    float earnedCoins = 0;
    float earnedExperience = 0;
    int championKills = 0;
    int battlersKills = 0;
    int useBonuses = 0;
    Platform::RoutineHandle spawnBattlerCoroutine;
    Platform::RoutineHandle spawnBossCoroutine;
    Platform::RoutineHandle spawnRuneCoroutine;
    Platform::RoutineHandle spawnChestsCoroutine;
    Platform::RoutineHandle shrinkingDelayCoroutine;
};

} // namespace Vorad
