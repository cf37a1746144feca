/*
 * Builds the actors that combat tests fight with: a champion instantiated from a JSON template
 * kept in the code, battlers looked up by template path, and box walls. Team and player flag are
 * set straight after instantiation, before the caller can step a frame. Tests then read and steer
 * a champion through ControllerOf and advance time in whole headless steps, which FramesFor
 * derives from seconds.
 */
#include "CombatTestWorld.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Platform/GameObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Template.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace CombatTests {

using namespace Vorad;

PLATFORM_REGISTER_COMPONENT(ScriptedInputController);

void ScriptedInputController::SetDestination(const glm::vec3& position) {
    // Counted before the base handles the order, so an order that the base ignores still shows up
    // in orders.
    ++orders;
    ActorInputController::SetDestination(position);
}

namespace {
const nlohmann::json& ChampionTemplate() {
    static const nlohmann::json tpl = nlohmann::json::parse(R"({
      "name": "TestChampion",
      "layer": 7,
      "components": [
        {"$type": "ChampionWarriorActor", "config": "ChampionBank/1", "navMeshAgent": ".", "inputController": ".",
         "bodyPivot": "Body", "angryRadius": 4},
        {"$type": "NavMeshAgent", "radius": 0.6},
        {"$type": "CapsuleCollider", "isTrigger": true, "radius": 0.6, "height": 2, "center": [0, 1, 0]},
        {"$type": "ScriptedInputController"}
      ],
      "children": [
        {"name": "Body"},
        {"name": "AttachZone", "layer": 10, "components": [
          {"$type": "SphereCollider", "isTrigger": true, "radius": 3},
          {"$type": "ChampionAttachZoneMarker", "championActor": "."}
        ]}
      ]
    })");
    return tpl;
}
} // namespace

Actors::ChampionActor* CombatTestWorld::SpawnChampion(const glm::vec3& position, int team, bool player) {
    // Built on the first call and shared by later spawns; the JSON is copied into the shared
    // pointer that the template holds.
    static const Platform::Template tpl("Tests/Champion", std::make_shared<const nlohmann::json>(ChampionTemplate()));
    Platform::GameObject* object = Platform::Instantiate(tpl, position, glm::quat(1, 0, 0, 0));
    auto* champion = object ? object->GetComponent<Actors::ChampionActor>() : nullptr;
    if (!champion) return nullptr;
    champion->SetIsPlayerActor(player);
    champion->SetTeam(team);
    return champion;
}

Actors::BattlerActor* CombatTestWorld::SpawnBattler(const std::string& kind, const glm::vec3& position, int team) {
    Platform::GameObject* object = Platform::Instantiate("Actors/Battlers/" + kind, position, glm::quat(1, 0, 0, 0));
    auto* battler = object ? object->GetComponent<Actors::BattlerActor>() : nullptr;
    // Team 0 means "leave it alone": the battler keeps whatever team its template gave it.
    if (battler && team != 0) battler->SetTeam(team);
    return battler;
}

void CombatTestWorld::SpawnWall(const glm::vec3& center, const glm::vec3& size) {
    Platform::GameObject* wall = Platform::GameObject::Create("Wall");
    wall->SetLayer(8);
    wall->transform()->SetPosition(center);
    auto* box = wall->AddComponent<Platform::BoxCollider>();
    box->SetSize(size);
}

void CombatTestWorld::Place(Actors::Actor* actor, const glm::vec3& position) {
    actor->transform()->SetPosition(position);
}

ScriptedInputController* CombatTestWorld::ControllerOf(Actors::ChampionActor* champion) {
    // Gives null both for a null champion and for one driven by another kind of controller, so
    // callers must check before use.
    return champion ? dynamic_cast<ScriptedInputController*>(champion->InputController()) : nullptr;
}

int CombatTestWorld::FramesFor(float seconds) {
    // Rounds to the nearest step, because truncating could lose a frame when the division lands
    // just below a whole number. With a step of 0.02, 0.5 seconds gives 25 frames. The step is
    // that of default engine options, not one read from the running world.
    return static_cast<int>(std::lround(seconds / Platform::EngineOptions{}.headlessStep));
}

double CombatTestWorld::Now() const { return Platform::Time::TimeSinceStart(); }

} // namespace CombatTests
