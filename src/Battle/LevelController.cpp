#include "Battle/LevelController.h"

#include <algorithm>
#include <cmath>

#include "AI/NavMeshManager.h"
#include "Actors/BattlerActor.h"
#include "EventBus.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Template.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(LevelController);

void LevelController::Serialize(Platform::FieldReader& r) {
    r.Optional("isLevelStarted", isLevelStarted).Optional("battlerPrefabs", battlerPrefabs);
    for (size_t i = 0; i < battlerPrefabs.size(); ++i)
        if (battlerPrefabs[i].Empty())
            r.FailAt(r.ChildPath("battlerPrefabs") + "/" + std::to_string(i), "a battler template path is empty");
}

void LevelController::Awake() { instance = this; }

namespace {
// Nearest whole number, halves to the even one (the default rounding mode).
int RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(std::nearbyint(static_cast<double>(value)), -2147483648.0, 2147483647.0));
}
} // namespace

int LevelController::EarnedCoins() const { return RoundHalfToEven(earnedCoins); }

int LevelController::EarnedExperience() const {
    return Heroes::HeroesHelper::CalculateExperience(Heroes::HeroesHelper::GetSelectedID(),
                                                     RoundHalfToEven(earnedExperience));
}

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

} // namespace Vorad
