#include "Battle/LevelController.h"

#include "AI/NavMeshManager.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Battle/Chest.h"
#include "Battle/ChestParameters.h"
#include "EventBus.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Template.h"
#include "Platform/TypeRegistry.h"
#include "Runes/Rune.h"
#include "Runes/RuneBank.h"
#include "Runes/RuneObject.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(LevelController);

void LevelController::Serialize(Platform::FieldReader& r) {
    r.Optional("isLevelStarted", isLevelStarted).Optional("battlerPrefabs", battlerPrefabs);
    r.Optional("spawnRuneInterval", spawnRuneInterval).Optional("spawnChestsInterval", spawnChestsInterval);
    if (!(spawnRuneInterval >= 0)) r.FailAt(r.ChildPath("spawnRuneInterval"), "must be 0 seconds or more");
    if (!(spawnChestsInterval >= 0)) r.FailAt(r.ChildPath("spawnChestsInterval"), "must be 0 seconds or more");
    for (size_t i = 0; i < battlerPrefabs.size(); ++i)
        if (battlerPrefabs[i].Empty())
            r.FailAt(r.ChildPath("battlerPrefabs") + "/" + std::to_string(i), "a battler template path is empty");
}

void LevelController::Awake() { instance = this; }

void LevelController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Actors::BattlerActor* LevelController::SpawnBattler() {
    auto* navigation = AI::NavMeshManager::Instance();
    glm::vec3 point(0.0f);
    if (!navigation || !navigation->GetRandomPoint(point)) return nullptr;
    return SpawnBattler(point);
}

Actors::BattlerActor* LevelController::SpawnBattler(const glm::vec3& position) {
    if (battlerPrefabs.empty()) return nullptr;
    const auto& prefab =
        battlerPrefabs[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(battlerPrefabs.size())))];
    Platform::GameObject* object = Platform::Instantiate(prefab.path, position, glm::quat(1, 0, 0, 0));
    auto* battler = object ? object->GetComponent<Actors::BattlerActor>() : nullptr;
    if (!battler) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("battler template '", prefab.path, "' has no battler");
        return nullptr;
    }
    Platform::Ref<Actors::BattlerActor> spawned(battler);
    battler->Death.Subscribe(this, [this, spawned](int killerTeam) { OnEnemyDestroyed(spawned.Get(), killerTeam); });
    return battler;
}

Actors::BattlerActor* LevelController::SpawnBattler(const glm::vec3& position, int teamID) {
    Actors::BattlerActor* battler = SpawnBattler(position);
    if (battler) battler->SetTeam(teamID);
    return battler;
}

void LevelController::OnEnemyDestroyed(Actors::Actor* actor, int killerTeam) {
    // Neutral units are neither counted nor replaced.
    if (!actor || actor->TeamID() == 0) return;
    EventBus::EnemySpawnedByScenarioDeath.Raise(actor, killerTeam);
}

// ---- Chests and runes ----

Chest* LevelController::SpawnChest() {
    auto* navigation = AI::NavMeshManager::Instance();
    glm::vec3 point(0.0f);
    if (!navigation || !navigation->GetRandomPoint(point)) return nullptr;
    const auto* parameters = Global::ChestParameters();
    if (!parameters || parameters->chestsConfigs.empty()) return nullptr;
    const auto& configs = parameters->chestsConfigs;
    const ChestConfig* config =
        configs[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(configs.size())))].get();
    Platform::GameObject* object = Platform::Instantiate(config->prefab.path, point, glm::quat(1, 0, 0, 0));
    auto* chest = object ? object->GetComponent<Chest>() : nullptr;
    if (!chest) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("chest template '", config->prefab.path, "' has no chest");
        return nullptr;
    }
    chest->Collected = [self = Platform::Ref<LevelController>(this)] {
        if (auto* controller = self.Get()) controller->OnChestCollected();
    };
    return chest;
}

Runes::RuneObject* LevelController::SpawnRune() {
    auto* navigation = AI::NavMeshManager::Instance();
    glm::vec3 point(0.0f);
    if (!navigation || !navigation->GetRandomPoint(point)) return nullptr;
    const auto* bank = Global::RuneBank();
    if (!bank || bank->Items().empty()) return nullptr;
    const auto& items = bank->Items();
    std::shared_ptr<const Runes::RuneConfig> config =
        items[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(items.size())))];
    Platform::GameObject* object = Platform::Instantiate(config->Prefab().path, point, glm::quat(1, 0, 0, 0));
    auto* rune = object ? object->GetComponent<Runes::RuneObject>() : nullptr;
    if (!rune) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("rune template '", config->Prefab().path, "' has no rune object");
        return nullptr;
    }
    rune->Init(config);
    rune->Collected = [self = Platform::Ref<LevelController>(this)](const std::shared_ptr<Runes::Rune>& effect,
                                                                     const Runes::RuneConfig* kind) {
        if (auto* controller = self.Get()) controller->OnRuneCollected(effect, kind);
    };
    return rune;
}

void LevelController::StartSpawnChestsRoutine() {
    StopSpawnChestsRoutine();
    spawnChestsCoroutine = StartRoutine(SpawnChestsRoutine());
}

void LevelController::StopSpawnChestsRoutine() {
    if (spawnChestsCoroutine) StopRoutine(spawnChestsCoroutine);
    spawnChestsCoroutine = {};
}

void LevelController::StartSpawnRuneRoutine() {
    StopSpawnRuneRoutine();
    spawnRuneCoroutine = StartRoutine(SpawnRuneRoutine());
}

void LevelController::StopSpawnRuneRoutine() {
    if (spawnRuneCoroutine) StopRoutine(spawnRuneCoroutine);
    spawnRuneCoroutine = {};
}

Platform::Routine LevelController::SpawnChestsRoutine() {
    co_await Platform::WaitForSeconds{spawnChestsInterval};
    // Cleared first: a chest taken at once restarts the routine through its handle.
    spawnChestsCoroutine = {};
    SpawnChest();
}

Platform::Routine LevelController::SpawnRuneRoutine() {
    co_await Platform::WaitForSeconds{spawnRuneInterval};
    spawnRuneCoroutine = {};
    SpawnRune();
}

void LevelController::OnChestCollected() { StartSpawnChestsRoutine(); }

void LevelController::OnRuneCollected(const std::shared_ptr<Runes::Rune>& rune, const Runes::RuneConfig* config) {
    (void)config;
    Actors::Actor* collector = rune ? rune->Actor() : nullptr;
    Actors::ChampionActor* champion = collector ? collector->AsChampion() : nullptr;
    if (champion && champion->IsPlayerActor()) ++useBonuses;
    StartSpawnRuneRoutine();
}

} // namespace Vorad
