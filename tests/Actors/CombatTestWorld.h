#pragma once

#include <string>

#include <glm/glm.hpp>

#include "AI/AIInputControllerBase.h"
#include "TestWorld.h"

namespace Vorad::Actors {
class Actor;
class BattlerActor;
class ChampionActor;
} // namespace Vorad::Actors

namespace CombatTests {

// A champion's controller whose movement the test decides (the battler AI only
// asks whether the champion is on the move); it counts what it is told.
class ScriptedInputController : public Vorad::AI::AIInputControllerBase {
public:
    void SetMoving(bool value) { isMoving = value; }
    void SetDestination(const glm::vec3& position) override;
    void OnOwnerAttacked() override { ++attacked; }

    int orders = 0;
    int attacked = 0;

protected:
    // Moving means what the test said, whatever the agent does.
    void CheckDestinationReaching() override {}
};

// The shipped base scene, with helpers to place champions and battlers on an
// empty floor (no navigation mesh: agents stay where they are put).
class CombatTestWorld {
public:
    explicit CombatTestWorld(uint64_t seed = 1) : world(true, seed) {}

    // A warrior champion of the team, with a joining zone of radius 3 and a
    // scripted controller. player marks it as the player's champion.
    Vorad::Actors::ChampionActor* SpawnChampion(const glm::vec3& position, int team, bool player = false);
    // A shipped battler template ("Swordsman", "Tank", "Archer", ...), neutral
    // unless a team is given.
    Vorad::Actors::BattlerActor* SpawnBattler(const std::string& kind, const glm::vec3& position, int team = 0);
    // A wall box on the wall layer.
    void SpawnWall(const glm::vec3& center, const glm::vec3& size);

    static void Place(Vorad::Actors::Actor* actor, const glm::vec3& position);
    static ScriptedInputController* ControllerOf(Vorad::Actors::ChampionActor* champion);

    void Seconds(float seconds) { world.Frames(FramesFor(seconds)); }
    static int FramesFor(float seconds);
    // Game seconds since the world started.
    double Now() const;

    TestWorld world;
};

} // namespace CombatTests
