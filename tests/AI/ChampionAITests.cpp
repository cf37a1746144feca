/*
 * Tests the champion AI from single decisions up to whole rounds. The base fixture builds a flat
 * mesh with random points, and SpawnAI adds a champion whose controller records its orders; tests
 * then cause damage, joins, deaths or moves and read the behaviour, target and last order. Fog
 * adds a round controller with four walls, and the last fixture plays rounds on battle maps and
 * tallies what the rivals do. The mesh must be built before the manager refreshes, and both come
 * before SpawnAI, since a new controller asks for a patrol point at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../Actors/CombatTestWorld.h"
#include "AI/ChampionAIInputController.h"
#include "AI/NavMeshManager.h"
#include "AI/SpiralPoint.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Actors/ChampionBank.h"
#include "Battle/Chest.h"
#include "Battle/FogDamageZone.h"
#include "Battle/LevelController.h"
#include "Battle/ShrinkingZoneController.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Navigation/NavMeshBox.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Runes/Rune.h"
#include "Runes/RuneObject.h"
#include "Scenes/LoadSceneParameters.h"
#include "Scenes/SceneReference.h"

using namespace Vorad;
using Behavior = AI::ChampionAIInputController::EBehaviorType;
using CombatTests::CombatTestWorld;

namespace ChampionAITests {

// The real controller, noting every order it gives (its own and those of the
// champion's attack logic, which come through the same operation).
class RecordingChampionAI : public AI::ChampionAIInputController {
public:
    // The order is noted before it is passed on, so it counts even if the real controller does
    // nothing with it.
    void SetDestination(const glm::vec3& position) override {
        orders.push_back(position);
        ChampionAIInputController::SetDestination(position);
    }
    std::vector<glm::vec3> orders;
};

// Registration lets the template below name this class in its "$type".
PLATFORM_REGISTER_COMPONENT(RecordingChampionAI);

namespace {

// A warrior with a joining zone of radius 3 whose melee logic wakes within 4,
// so enemies farther than that leave the steering to the AI alone.
const nlohmann::json& ChampionTemplate() {
    // Parsed once and kept, so later spawns share the same data.
    static const nlohmann::json tpl = nlohmann::json::parse(R"({
      "name": "AIChampion",
      "layer": 7,
      "components": [
        {"$type": "NavMeshAgent", "radius": 0.6, "acceleration": 25},
        {"$type": "CapsuleCollider", "isTrigger": true, "radius": 0.6, "height": 2, "center": [0, 1, 0]},
        {"$type": "RecordingChampionAI"},
        {"$type": "ChampionWarriorActor", "config": "ChampionBank/1", "navMeshAgent": ".", "inputController": ".",
         "bodyPivot": "Body", "angryRadius": 4}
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

// Height is left out, because bodies may stand at slightly different levels while stand-offs are
// judged on the ground.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// A flat field with a navigation mesh and its random points, and one AI
// champion of team 1 at the origin.
class ChampionAI : public ::testing::Test {
protected:
    ChampionAI() {
        // The ground is 90 by 90 around the origin with its top at y = 0, so it ends at 45 on
        // either side, the bound the patrol test checks.
        const std::array<Platform::NavMeshBox, 1> ground = {
            Platform::NavMeshBox::Make({0, -0.5f, 0}, {90, 1, 90}, true, {}, "ground")};
        // A fatal assertion returns from its function and cannot be used in a constructor, so this
        // one merely records the failure.
        EXPECT_TRUE(Platform::NavMesh::Current().Build({}, ground));
        managerObject = Platform::GameObject::Create("NavMeshManager");
        // Refresh comes after the mesh is built, since the random points are taken from it.
        managerObject->AddComponent<AI::NavMeshManager>()->Refresh();
    }

    // Each call overwrites champion and ai, so a test with two champions has to save the first
    // pointer before calling again.
    void SpawnAI(const glm::vec3& at = {0, 0, 0}, int team = 1) {
        static const Platform::Template tpl("Tests/AIChampion",
                                            std::make_shared<const nlohmann::json>(ChampionTemplate()));
        Platform::GameObject* object = Platform::Instantiate(tpl, at, glm::quat(1, 0, 0, 0));
        ASSERT_NE(object, nullptr);
        champion = object->GetComponent<Actors::ChampionActor>();
        ai = object->GetComponent<RecordingChampionAI>();
        ASSERT_TRUE(champion && ai);
        champion->SetTeam(team);
    }

    // The champion exactly at the origin and the others at exact offsets on its
    // level, with no frame in between, so distances are what the test says.
    void PlaceExactly(const std::vector<std::pair<Actors::Actor*, glm::vec3>>& others) {
        champion->SetPosition({0, 0, 0});
        // The others are raised to the champion's own height. The distance in space then equals
        // the flat offset, and an enemy put at 20 is at exactly 20.
        const float y = Position(champion).y;
        for (auto& [actor, at] : others) {
            actor->SetPosition(at + glm::vec3(0, y, 0));
            CombatTestWorld::Place(actor, at + glm::vec3(0, y, 0));
        }
    }

    glm::vec3 Position(const Actors::Actor* a) const { return a->transform()->Position(); }
    // Needs at least one order on record; back() on an empty vector is undefined.
    const glm::vec3& LastOrder() const { return ai->orders.back(); }
    size_t Orders() const { return ai->orders.size(); }
    // Puts the champion where it was sent and lets it notice.
    void Arrive() {
        champion->SetPosition(champion->NavMeshAgent()->Destination());
        w.Seconds(0.05f);
    }

    CombatTestWorld w;
    Platform::GameObject* managerObject = nullptr;
    Actors::ChampionActor* champion = nullptr;
    RecordingChampionAI* ai = nullptr;
};

TEST_F(ChampionAI, ANewControllerPatrolsTowardARandomPointOfTheMap) {
    SpawnAI();
    EXPECT_EQ(ai->BehaviorType(), Behavior::Patrol);
    // No frame has run yet, so this order was given while the champion was being set up.
    ASSERT_EQ(Orders(), 1u);
    EXPECT_LT(std::abs(LastOrder().x), 45.0f);
    EXPECT_LT(std::abs(LastOrder().z), 45.0f);
    EXPECT_TRUE(ai->IsMoving());
    EXPECT_FALSE(ai->IsChoicePending());
}

TEST_F(ChampionAI, WithoutRandomPointsAPatrolStandsStill) {
    // The manager is destroyed and given time to go before the champion is spawned, so even its
    // first patrol finds no random points.
    Platform::Destroy(managerObject);
    w.Seconds(0.05f);
    ASSERT_EQ(AI::NavMeshManager::Instance(), nullptr);
    SpawnAI();
    w.Seconds(1);
    EXPECT_EQ(ai->BehaviorType(), Behavior::Patrol);
    EXPECT_TRUE(ai->orders.empty());
}

// ---- Transitions ----

enum class Cue { Damaged, JoiningStarted, LowHealth };
// The order matters: the value serves as an index into the test's array of null, near and far.
enum class Pursued { None, Near, Far };

struct TransitionRow {
    const char* name;
    Behavior from;
    Cue cue;
    Behavior to;
    bool attacking; // holds the enemy as its target
    Pursued pursued;
};

class Transitions : public ChampionAI, public ::testing::WithParamInterface<TransitionRow> {};

TEST_P(Transitions, OutsideEventsOverrideTheBehaviour) {
    const TransitionRow& row = GetParam();
    SpawnAI();
    // These three stand within the detection range of 20 but beyond the melee logic's 4 and the
    // joining radius of 3, so what happens next is the AI's own choice.
    auto* enemy = w.SpawnChampion({10, 0, 0}, 2);
    auto* near = w.SpawnBattler("Swordsman", {0, 0, -8});
    auto* far = w.SpawnBattler("Swordsman", {0, 0, 12});
    w.Seconds(0.05f);
    ai->SetBehavior(row.from);
    // A behaviour with nothing to do falls through to another draw, which would spoil the row's
    // starting point.
    ASSERT_EQ(ai->BehaviorType(), row.from) << "something to do in every behaviour";

    switch (row.cue) {
    case Cue::Damaged:
        // The damage is tiny, so being hit is what counts here and the low-health rules stay out
        // of it. The 2 matches the enemy's team.
        champion->DealDamage(1, 2, false);
        break;
    case Cue::JoiningStarted:
        ai->OnJoiningStarted(far);
        break;
    case Cue::LowHealth:
        // A tenth lies under both limits, 0.3 for the team and 0.2 for the champion itself.
        champion->SetNormalizeHealth(0.1f);
        break;
    }
    w.Seconds(0.05f);

    EXPECT_EQ(ai->BehaviorType(), row.to);
    EXPECT_EQ(ai->AttackTarget(), row.attacking ? enemy : nullptr);
    const Actors::BattlerActor* pursued[] = {nullptr, near, far};
    EXPECT_EQ(ai->PursuitTarget(), pursued[static_cast<int>(row.pursued)]);
    EXPECT_FALSE(ai->IsChoicePending());
}

// Low health matters in an attack alone: the same cue leaves the patrol and pursuit rows as they
// were. A joining battler, in turn, does not draw the champion away from an attack.
INSTANTIATE_TEST_SUITE_P(
    Table, Transitions,
    ::testing::Values(
        TransitionRow{"PatrolHurt", Behavior::Patrol, Cue::Damaged, Behavior::Attack, true, Pursued::None},
        TransitionRow{"PursuitHurt", Behavior::Pursuit, Cue::Damaged, Behavior::Attack, true, Pursued::None},
        TransitionRow{"AttackHurt", Behavior::Attack, Cue::Damaged, Behavior::Attack, true, Pursued::None},
        // From a patrol the nearest free battler is picked anew, whoever is joining.
        TransitionRow{"PatrolJoining", Behavior::Patrol, Cue::JoiningStarted, Behavior::Pursuit, false, Pursued::Near},
        TransitionRow{"PursuitJoining", Behavior::Pursuit, Cue::JoiningStarted, Behavior::Pursuit, false, Pursued::Far},
        TransitionRow{"AttackJoining", Behavior::Attack, Cue::JoiningStarted, Behavior::Attack, true, Pursued::None},
        TransitionRow{"PatrolWeak", Behavior::Patrol, Cue::LowHealth, Behavior::Patrol, false, Pursued::None},
        TransitionRow{"PursuitWeak", Behavior::Pursuit, Cue::LowHealth, Behavior::Pursuit, false, Pursued::Near},
        // Fleeing: a weak champion breaks off and goes recruiting.
        TransitionRow{"AttackWeak", Behavior::Attack, Cue::LowHealth, Behavior::Pursuit, false, Pursued::Near}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Health thresholds in a fight ----

struct HealthRow {
    const char* name;
    float own;
    int healthyTeammates;
    bool flees;
};

// Covers two rules that can each break off a fight: the team's health under 0.3 and the champion's
// own under 0.2.
class Thresholds : public ChampionAI, public ::testing::WithParamInterface<HealthRow> {};

TEST_P(Thresholds, AFightIsBrokenOffAtLowTeamOrOwnHealth) {
    const HealthRow& row = GetParam();
    // With a power of two as maximum health every fraction of a row is held
    // exactly; with the shipped value the floats next to 0.3 cannot be reached.
    auto bank = std::make_shared<Actors::ChampionBank>(*Actors::ChampionBank::Instance());
    // Copying the bank copies pointers, so champion 1 gets a config of its own before its health
    // is changed. Writing through the old pointer would alter the original bank as well.
    for (auto& item : bank->items)
        if (item && item->ID() == 1) {
            item = std::make_shared<Actors::ChampionConfig>(*item);
            item->health = 1024;
        }
    // The new bank has to be in place before SpawnAI, because the template refers to its first
    // champion as "ChampionBank/1".
    Actors::ChampionBank::SetInstance(bank);
    SpawnAI();
    ASSERT_EQ(champion->MaxHealth(), 1024.0f);
    w.SpawnChampion({10, 0, 0}, 2);
    // A free battler gives the fleeing champion something to pursue. Without one the pursuit would
    // fall through and the expected behaviour could not appear.
    w.SpawnBattler("Swordsman", {0, 0, -8});
    for (int i = 0; i < row.healthyTeammates; ++i) w.SpawnBattler("Tank", {-1, 0, static_cast<float>(i)}, 1);
    w.Seconds(0.05f);
    ASSERT_EQ(champion->Teammates().size(), static_cast<size_t>(row.healthyTeammates));
    ai->SetBehavior(Behavior::Attack);
    ASSERT_EQ(ai->BehaviorType(), Behavior::Attack);

    champion->SetNormalizeHealth(row.own);
    ASSERT_EQ(champion->NormalizeHealth(), row.own) << "the row must hold exactly this value";
    // Read for the failure message alone; the expectation rests on the row.
    const float team = champion->GetTeamHealth();
    w.Seconds(0.02f);
    EXPECT_EQ(ai->BehaviorType(), row.flees ? Behavior::Pursuit : Behavior::Attack)
        << "own " << row.own << ", team " << team;
}

// Rows come in pairs around each limit: 0.3f and 0.2f fight on, and the next float below flees.
// Alone at 0.25 the champion is above its own limit of 0.2 but under the team's 0.3, so it flees.
// With one healthy tank the team stays high, and 0.125 flees by the own rule.
INSTANTIATE_TEST_SUITE_P(
    Table, Thresholds,
    ::testing::Values(HealthRow{"Healthy", 1.0f, 0, false},
                      // Alone, the team is the champion: only the team rule can apply above 0.2.
                      HealthRow{"TeamAQuarter", 0.25f, 0, true},
                      // The float nearest 0.3 lies a little above it.
                      HealthRow{"TeamAtFloatPointThree", 0.3f, 0, false},
                      HealthRow{"TeamJustBelowFloatPointThree", std::nextafter(0.3f, 0.0f), 0, true},
                      // A healthy army keeps the team high: only the own rule can apply.
                      HealthRow{"OwnAnEighth", 0.125f, 1, true}, HealthRow{"OwnAtFloatPointTwo", 0.2f, 1, false},
                      HealthRow{"OwnJustBelowFloatPointTwo", std::nextafter(0.2f, 0.0f), 1, true}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Attack ----

TEST_F(ChampionAI, AnEnemyAtTheDetectionRangeIsChosenAndKeptAFartherOneEndsTheAttack) {
    SpawnAI();
    auto* enemy = w.SpawnChampion({20, 0, 0}, 2);
    w.Seconds(0.05f);
    // Placed after the frames have run, because the champion starts walking on its patrol at once
    // and the distance must be exactly 20.
    PlaceExactly({{enemy, {20, 0, 0}}});
    ASSERT_EQ(glm::distance(Position(champion), Position(enemy)), 20.0f);
    champion->DealDamage(1, 2, false);
    // No frame passes after the damage, so the hit itself switches the behaviour, not a later
    // update.
    ASSERT_EQ(ai->BehaviorType(), Behavior::Attack);
    EXPECT_EQ(ai->AttackTarget(), enemy);
    // The stand-off from an enemy is 5, so the champion at 0 heads for 20 - 5 = 15.
    EXPECT_NEAR(LastOrder().x, 15, 1e-3) << "stand-off on our side";
    EXPECT_NEAR(LastOrder().z, 0, 1e-3);
    w.Seconds(0.5f);
    EXPECT_EQ(ai->AttackTarget(), enemy);
    EXPECT_FALSE(ai->IsChoicePending());

    const glm::vec3 here = Position(champion);
    // Measured from where the champion has walked to by now, so the enemy is 20.5 away, just past
    // the range of 20.
    enemy->SetPosition(here + glm::vec3(0, 0, 20.5f));
    const size_t before = Orders();
    w.Seconds(0.02f);
    EXPECT_TRUE(ai->IsChoicePending());
    EXPECT_EQ(ai->AttackTarget(), enemy) << "the target is only given up by the next choice";
    EXPECT_EQ(Orders(), before) << "no chase once out of range";
    EXPECT_EQ(ai->BehaviorType(), Behavior::Attack);
}

TEST_F(ChampionAI, HurtWithNoEnemyInRangeItDrawsAnotherBehaviour) {
    SpawnAI();
    auto* enemy = w.SpawnChampion({20.5f, 0, 0}, 2);
    w.Seconds(0.05f);
    // Half a unit past the range is enough to leave the draw without a target.
    PlaceExactly({{enemy, {20.5f, 0, 0}}});
    champion->DealDamage(1, 2, false);
    // Nothing to attack and no one to recruit: every draw falls through to a patrol.
    EXPECT_EQ(ai->BehaviorType(), Behavior::Patrol);
    EXPECT_EQ(ai->AttackTarget(), nullptr);
}

TEST_F(ChampionAI, TheTargetsDeathTurnsTheAttackToTheNextEnemy) {
    SpawnAI();
    auto* first = w.SpawnChampion({8, 0, 0}, 2);
    auto* second = w.SpawnChampion({0, 0, -12}, 3);
    w.Seconds(0.05f);
    champion->DealDamage(1, 2, false);
    ASSERT_EQ(ai->AttackTarget(), first);
    // Death is answered inside the call. The next enemy, 12 away, becomes the target with no frame
    // in between.
    first->Die(1);
    EXPECT_EQ(ai->BehaviorType(), Behavior::Attack);
    EXPECT_EQ(ai->AttackTarget(), second);
    second->Die(1);
    EXPECT_EQ(ai->AttackTarget(), nullptr);
    EXPECT_EQ(ai->BehaviorType(), Behavior::Patrol) << "nobody left: drawn until a patrol";
}

TEST_F(ChampionAI, TheAttackFollowsAMovingTarget) {
    SpawnAI();
    auto* enemy = w.SpawnChampion({12, 0, 0}, 2);
    w.Seconds(0.05f);
    champion->DealDamage(1, 2, false);
    enemy->SetPosition({0, 0, 12});
    w.Seconds(0.02f);
    const glm::vec3 here = Position(champion);
    // The point lies 5 from the enemy toward the champion. With the champion still near the origin
    // that is about (0, 0, 7); the tolerance covers its steps during the frame.
    const glm::vec3 expected = glm::vec3(0, 0, 12) + glm::normalize(here - glm::vec3(0, 0, 12)) * 5.0f;
    EXPECT_LT(Flat(LastOrder(), expected), 0.15f);
}

// ---- Recruiting ----

struct PickRow {
    const char* name;
    std::vector<glm::vec3> battlers;
    int picked; // index, or -1 for none
};

class Picking : public ChampionAI, public ::testing::WithParamInterface<PickRow> {};

// The archer of the champion's own team stands at 4.5, nearer than the battlers in the rows, so a
// choice that ignored teams would show up.
TEST_P(Picking, PursuitPicksTheNearestFreeBattlerInRange) {
    SpawnAI();
    std::vector<Actors::BattlerActor*> battlers;
    for (const glm::vec3& at : GetParam().battlers) battlers.push_back(w.SpawnBattler("Swordsman", at));
    // One of our own close by is not free.
    w.SpawnBattler("Archer", {0, 0, 4.5f}, 1);
    w.Seconds(0.05f);
    std::vector<std::pair<Actors::Actor*, glm::vec3>> places;
    // The index links the spawned battlers to the row's positions, and the same index later names
    // the one expected to be picked.
    for (size_t i = 0; i < battlers.size(); ++i) places.push_back({battlers[i], GetParam().battlers[i]});
    PlaceExactly(places);
    ai->SetBehavior(Behavior::Pursuit);
    if (GetParam().picked < 0) {
        EXPECT_EQ(ai->PursuitTarget(), nullptr);
        EXPECT_NE(ai->BehaviorType(), Behavior::Pursuit) << "fell through to another draw";
        return;
    }
    const Actors::BattlerActor* expected = battlers[static_cast<size_t>(GetParam().picked)];
    EXPECT_EQ(ai->BehaviorType(), Behavior::Pursuit);
    ASSERT_EQ(ai->PursuitTarget(), expected);
    const glm::vec3 target = Position(expected);
    EXPECT_NEAR(Flat(LastOrder(), target), 2.0f, 1e-3) << "stand-off";
    // The first check alone would also accept a point 2 beyond the battler. For one at distance 7
    // this asks for 5, on the champion's side, and rules out 9.
    EXPECT_NEAR(Flat(LastOrder(), Position(champion)), Flat(target, Position(champion)) - 2.0f, 1e-3) << "on our side";
}

// The range includes its edge: 20 is picked and 20.5 is not. At equal distance the battler spawned
// first wins.
INSTANTIATE_TEST_SUITE_P(Table, Picking,
                         ::testing::Values(PickRow{"OutOfRange", {{20.5f, 0, 0}}, -1},
                                           PickRow{"AtTheRange", {{20, 0, 0}}, 0},
                                           PickRow{"Nearest", {{10, 0, 0}, {0, 0, -7}}, 1},
                                           PickRow{"EqualDistanceFirstInRegistry", {{6, 0, 0}, {-6, 0, 0}}, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChampionAI, ItWalksUpToAFreeBattlerRecruitsItAndChoosesAgainAfterTheDelay) {
    SpawnAI();
    auto* battler = w.SpawnBattler("Swordsman", {9, 0, 0});
    w.Seconds(0.05f);
    ai->SetBehavior(Behavior::Pursuit);
    ASSERT_EQ(ai->PursuitTarget(), battler);
    // The run stops as soon as the battler has changed teams, with 15 simulated seconds as the
    // limit.
    ASSERT_TRUE(w.world.RunUntil([&] { return battler->TeamID() == 1; }, CombatTestWorld::FramesFor(15)))
        << "stopped at " << Flat(Position(champion), Position(battler)) << " from the battler";
    EXPECT_GT(Flat(Position(champion), Position(battler)), 1.0f) << "it keeps its distance";
    // The join leaves the behaviour at pursuit and starts the wait; a new one is chosen when the
    // delay runs out.
    EXPECT_TRUE(ai->IsChoicePending());
    EXPECT_EQ(ai->BehaviorType(), Behavior::Pursuit);
    const double joinedAt = w.Now();
    ASSERT_TRUE(w.world.RunUntil([&] { return !ai->IsChoicePending(); }, CombatTestWorld::FramesFor(6)));
    // Time is taken from the join to the end of the wait, which should be the delay of 5 s give or
    // take a frame or so.
    EXPECT_NEAR(w.Now() - joinedAt, 5.0, 0.05);
}

TEST_F(ChampionAI, AFailedJoinReAimsAndAReplacedTargetIsNoLongerHeard) {
    SpawnAI();
    auto* first = w.SpawnBattler("Swordsman", {0, 0, 8});
    auto* second = w.SpawnBattler("Swordsman", {0, 0, -15});
    w.Seconds(0.05f);
    ai->SetBehavior(Behavior::Pursuit);
    ASSERT_EQ(ai->PursuitTarget(), first);

    size_t before = Orders();
    // Raising the event by hand reports a failed join without having to stage one.
    first->OnJoiningFailed.Raise();
    EXPECT_EQ(Orders(), before + 1) << "heads for it again at once";
    EXPECT_EQ(ai->PursuitTarget(), first);

    // Changing the target must also drop the subscriptions to the first battler. Its late events
    // would otherwise send the champion off or start a wait.
    ai->OnJoiningStarted(second);
    ASSERT_EQ(ai->PursuitTarget(), second);
    before = Orders();
    first->OnJoiningFailed.Raise();
    first->OnJoiningEnded.Raise();
    EXPECT_EQ(Orders(), before);
    EXPECT_FALSE(ai->IsChoicePending());

    // The same battler again changes nothing.
    ai->OnJoiningStarted(second);
    // Naming the current target again gives no order, yet the events of that battler must still be
    // heard, as the next lines show.
    EXPECT_EQ(Orders(), before);
    second->OnJoiningEnded.Raise();
    EXPECT_TRUE(ai->IsChoicePending());
}

TEST_F(ChampionAI, TwoChampionsAfterOneBattlerBothHearItJoin) {
    SpawnAI();
    // The second SpawnAI replaces ai, so the first controller is kept here.
    RecordingChampionAI* firstAI = ai;
    SpawnAI({0, 0, 10}, 2);
    auto* battler = w.SpawnBattler("Swordsman", {0, 0, 5});
    w.Seconds(0.05f);
    firstAI->SetBehavior(Behavior::Pursuit);
    ai->SetBehavior(Behavior::Pursuit);
    ASSERT_EQ(firstAI->PursuitTarget(), battler);
    ASSERT_EQ(ai->PursuitTarget(), battler);
    // Both controllers listen to the same battler, and neither subscription may push out the
    // other.
    battler->OnJoiningEnded.Raise();
    EXPECT_TRUE(firstAI->IsChoicePending());
    EXPECT_TRUE(ai->IsChoicePending());
}

// ---- The delay between behaviours ----

TEST_F(ChampionAI, AReachedPatrolPointIsFollowedByOneChoiceAfterTheDelay) {
    SpawnAI();
    w.Seconds(0.05f);
    Arrive();
    ASSERT_TRUE(ai->IsChoicePending());
    size_t before = Orders();

    // Another arrival while waiting starts no second timer.
    w.Seconds(2);
    ai->SetDestination(Position(champion) + glm::vec3(1, 0, 0));
    Arrive();
    // The order given by the test itself is recorded too, so the expected count grows by one.
    ++before;
    ASSERT_EQ(Orders(), before);
    // The waits add up to about 4.9 s since the first arrival, just short of the delay of 5. The
    // 0.2 s after the next check carries it past.
    w.Seconds(2.85f);
    EXPECT_EQ(Orders(), before) << "still waiting";
    w.Seconds(0.2f);
    EXPECT_EQ(Orders(), before + 1) << "one choice, 5 s after the first arrival";
    EXPECT_FALSE(ai->IsChoicePending());
    EXPECT_EQ(ai->BehaviorType(), Behavior::Patrol) << "nothing else to do here";
    // This reaches about 7.3 s, beyond the 7.05 s at which a timer from the second arrival would
    // have run out.
    w.Seconds(2.2f);
    EXPECT_EQ(Orders(), before + 1) << "no timer from the second arrival";
}

TEST_F(ChampionAI, SettingABehaviourDuringTheWaitCancelsTheChoice) {
    SpawnAI();
    w.Seconds(0.05f);
    Arrive();
    ASSERT_TRUE(ai->IsChoicePending());
    w.Seconds(1);
    ai->SetBehavior(Behavior::Patrol);
    EXPECT_FALSE(ai->IsChoicePending());
    const size_t before = Orders();
    // Any choice here would give an order: a patrol, or a draw that falls through to one.
    w.Seconds(4.5f);
    // About 5.5 s have gone since the arrival, so the cancelled timer would have fired by now.
    EXPECT_EQ(Orders(), before);
}

// ---- Death and revival ----

TEST_F(ChampionAI, AChampionDeadOnPatrolPausesAndPatrolsAfreshWhenRevived) {
    SpawnAI();
    w.Seconds(0.05f);
    Arrive();
    ASSERT_TRUE(ai->IsChoicePending());
    champion->Die(0);
    EXPECT_TRUE(ai->IsPaused());
    EXPECT_FALSE(ai->IsChoicePending());
    // Longer than the delay of 5 s, so a choice left pending through death would have come due
    // while the champion lay there.
    w.Seconds(6);
    EXPECT_EQ(ai->BehaviorType(), Behavior::Patrol);

    const size_t before = Orders();
    champion->Revive();
    EXPECT_FALSE(ai->IsPaused());
    EXPECT_EQ(ai->BehaviorType(), Behavior::Patrol);
    // Exactly one order: reviving starts a patrol of its own and does not also resume the wait
    // that was cut off.
    ASSERT_EQ(Orders(), before + 1);
    EXPECT_TRUE(ai->IsMoving()) << "the order went through to the revived agent";
}

TEST_F(ChampionAI, AChampionDeadInAFightComesBackRecruiting) {
    SpawnAI();
    w.SpawnChampion({10, 0, 0}, 2);
    auto* battler = w.SpawnBattler("Swordsman", {0, 0, -9});
    w.Seconds(0.05f);
    champion->DealDamage(1, 2, false);
    ASSERT_EQ(ai->BehaviorType(), Behavior::Attack);
    // Far more damage than the champion has health, so one blow kills it in the middle of the
    // attack.
    champion->DealDamage(1e9f, 2, false);
    ASSERT_TRUE(champion->IsDead());
    EXPECT_TRUE(ai->IsPaused());
    EXPECT_EQ(ai->AttackTarget(), nullptr);
    w.Seconds(0.05f);
    // A dead champion's health is low: the fight is broken off while it lies there.
    EXPECT_EQ(ai->BehaviorType(), Behavior::Pursuit);
    EXPECT_FALSE(ai->IsChoicePending());
    w.Seconds(3);
    // The object is switched off by now, so the revival below has to work from an inactive
    // champion.
    EXPECT_FALSE(champion->gameObject()->ActiveSelf());

    champion->Revive();
    EXPECT_FALSE(ai->IsPaused());
    EXPECT_EQ(ai->BehaviorType(), Behavior::Pursuit);
    // The battler is still free and in range, so the behaviour chosen while dead finds its target
    // again.
    EXPECT_EQ(ai->PursuitTarget(), battler);
    EXPECT_TRUE(ai->IsMoving());
}

// ---- Template values ----

TEST_F(ChampionAI, TheShippedRivalsCarryTheChampionAI) {
    for (const char* name : {"Maren", "Oskel", "Tavi", "Ysolde"}) {
        SCOPED_TRACE(name);
        auto* object =
            Platform::Instantiate(std::string("Actors/Champions/") + name, {30, 0, 30}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(object, nullptr);
        auto* controller = object->GetComponent<AI::ChampionAIInputController>();
        ASSERT_NE(controller, nullptr);
        // The actor has to use this very component; carrying the AI without being steered by it
        // would not do.
        EXPECT_EQ(object->GetComponent<Actors::ChampionActor>()->InputController(), controller);
        Platform::Destroy(object);
    }
}

TEST_F(ChampionAI, TemplateValuesAreReadAndBrokenOnesNamed) {
    // Builds on Maren and overrides four fields of her controller. The values differ from the 2,
    // 5, 20 and 5 that the tests above measure, so fields left unread would be noticed.
    auto json = std::make_shared<nlohmann::json>(
        nlohmann::json{{"template", "Actors/Champions/Maren"},
                       {"set", nlohmann::json::array({{{"path", ""},
                                                       {"$type", "ChampionAIInputController"},
                                                       {"distanceToFreeBattler", 1.5},
                                                       {"distanceToAttackTeam", 3},
                                                       {"detectionRange", 12},
                                                       {"delayBetweenBehavior", 2}}})}});
    Platform::Template tpl("TunedMaren", json);
    auto* object = Platform::Instantiate(tpl);
    ASSERT_NE(object, nullptr);
    auto* controller = object->GetComponent<AI::ChampionAIInputController>();
    EXPECT_FLOAT_EQ(controller->distanceToFreeBattler, 1.5f);
    EXPECT_FLOAT_EQ(controller->distanceToAttackTeam, 3);
    EXPECT_FLOAT_EQ(controller->detectionRange, 12);
    EXPECT_FLOAT_EQ(controller->delayBetweenBehavior, 2);
    Platform::Destroy(object);

    // One field is broken at a time, so the error has to name that field.
    for (const char* field :
         {"distanceToFreeBattler", "distanceToAttackTeam", "detectionRange", "delayBetweenBehavior"}) {
        SCOPED_TRACE(field);
        auto bad = std::make_shared<nlohmann::json>(nlohmann::json{
            {"template", "Actors/Champions/Maren"},
            {"set", nlohmann::json::array({{{"path", ""}, {"$type", "ChampionAIInputController"}, {field, -1}}})}});
        Platform::Template broken(std::string("Broken_") + field, bad);
        try {
            Platform::Instantiate(broken);
            // Reached when the negative value was taken without an exception, which would
            // otherwise pass unseen.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            EXPECT_NE(e.JsonPath().find(field), std::string::npos) << e.what();
        }
    }
}

// ---- Spiral points ----

TEST(SpiralPoint, InitNumbersAFreeSlotUnderItsParent) {
    TestWorld world(false);
    auto* parent = Platform::GameObject::Create("Spiral");
    parent->transform()->SetPosition({10, 0, 0});
    auto* object = Platform::GameObject::Create("Point", parent->transform());
    auto* point = object->AddComponent<AI::SpiralPoint>();
    // Marked as occupied first, so that Init can be seen to free the slot.
    point->SetIsOccupied(true);
    point->Init(3, {1, 2, 3});
    EXPECT_EQ(point->Index(), 3);
    EXPECT_FALSE(point->IsOccupied());
    // The position is relative to the parent: with the parent at x = 10, a local x of 1 is 11 in
    // the world.
    EXPECT_EQ(object->transform()->LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object->transform()->Position(), glm::vec3(11, 2, 3));
}

// ---- The fog ----

// The field above with a round controller and its zone, the fog walls first
// at the field's edge.
class Fog : public ChampionAI {
protected:
    // The base constructor has already built the mesh and its random points; this adds the round
    // controller and hangs the walls under the zone.
    Fog() {
        auto* levelObject = Platform::GameObject::Create("Level");
        level = levelObject->AddComponent<LevelController>();
        auto* zoneObject = Platform::GameObject::Create("ShrinkingZone");
        zone = zoneObject->AddComponent<ShrinkingZoneController>();
        const std::pair<Platform::Ref<FogDamageZone>*, glm::vec3> walls[] = {{&zone->leftFog, {-45, 0, 0}},
                                                                             {&zone->rightFog, {45, 0, 0}},
                                                                             {&zone->topFog, {0, 0, 45}},
                                                                             {&zone->bottomFog, {0, 0, -45}}};
        // Each pair holds a pointer to one of the zone's references, so the assignment in the loop
        // fills in the zone itself.
        for (auto [wall, at] : walls) {
            auto* object = Platform::GameObject::Create("Fog", zoneObject->transform());
            object->transform()->SetLocalPosition(at);
            *wall = object->AddComponent<FogDamageZone>();
        }
        level->shrinkingZoneController = zone;
        w.Seconds(0.05f);
    }
    // The walls stand size apart around the middle.
    void PutOutTheFog(float size) {
        // No round clock: the walls go straight to their final spacing.
        zone->finalSize = size;
        // Size is the distance between opposite walls, so 30 leaves the fog starting at 15 on each
        // side of the middle.
        zone->StartShrinking();
        w.Seconds(0.05f);
        ASSERT_EQ(zone->CurrentSize(), size);
    }
    // A positive margin asks for that much room to the fog as well, not merely for a point outside
    // it.
    bool Clear(const glm::vec3& point, float margin = 0) const { return zone->IsClearOfFog(point, margin); }

    LevelController* level = nullptr;
    ShrinkingZoneController* zone = nullptr;
};

TEST_F(Fog, PatrolPointsAreDrawnClearOfTheFog) {
    // Two thirds of the field are clear by the margin: the fog would take a third of blind draws.
    PutOutTheFog(80);
    SpawnAI();
    // Setting the same behaviour again draws a new point each time, which gives 30 draws to look
    // at.
    for (int i = 0; i < 30; ++i) ai->SetBehavior(Behavior::Patrol);
    ASSERT_EQ(Orders(), 31u) << "one at creation, one per patrol";
    for (const glm::vec3& order : ai->orders)
        EXPECT_TRUE(Clear(order, AI::ChampionAIInputController::PatrolFogMargin)) << order.x << ", " << order.z;

    // With nowhere clear it still goes somewhere rather than standing in the fog.
    zone->finalSize = 2;
    // The walls now stand 1 from the middle, so no draw can be clear by the margin and the search
    // has to end without a clear point.
    zone->StartShrinking();
    w.Seconds(0.05f);
    const size_t before = Orders();
    ai->SetBehavior(Behavior::Patrol);
    EXPECT_EQ(Orders(), before + 1);
}

TEST_F(Fog, NeitherFreeBattlersNorEnemiesInTheFogAreGoneFor) {
    PutOutTheFog(30);
    SpawnAI();
    auto* battlerInFog = w.SpawnBattler("Swordsman", {17, 0, 0});
    auto* battler = w.SpawnBattler("Swordsman", {0, 0, -12});
    auto* enemyInFog = w.SpawnChampion({-16, 0, 0}, 2);
    auto* enemy = w.SpawnChampion({0, 0, 13}, 3);
    w.Seconds(0.05f);
    // With the walls at 15, the battler at 17 and the enemy at -16 are in the fog, while those at
    // 12 and 13 stand clear.
    PlaceExactly({{battlerInFog, {17, 0, 0}}, {battler, {0, 0, -12}}, {enemyInFog, {-16, 0, 0}}, {enemy, {0, 0, 13}}});
    ASSERT_FALSE(Clear(Position(battlerInFog)));
    ASSERT_FALSE(Clear(Position(enemyInFog)));

    ai->SetBehavior(Behavior::Pursuit);
    EXPECT_EQ(ai->PursuitTarget(), battler) << "the nearer one stands in the fog";
    champion->DealDamage(1, 2, false);
    EXPECT_EQ(ai->BehaviorType(), Behavior::Attack);
    EXPECT_EQ(ai->AttackTarget(), enemy) << "the nearer one stands in the fog";

    // A target that goes into the fog is left there for the next enemy in the clear...
    auto* nextEnemy = w.SpawnChampion({8, 0, 8}, 4);
    w.Seconds(0.05f);
    // z = 16 is past the wall at 15 but still within the detection range, so it is the fog and not
    // the distance that ends this attack.
    enemy->SetPosition({0, Position(enemy).y, 16});
    w.Seconds(0.02f);
    EXPECT_EQ(ai->BehaviorType(), Behavior::Attack);
    EXPECT_EQ(ai->AttackTarget(), nextEnemy);
    // ...and with none left there, for another behaviour at once.
    nextEnemy->SetPosition({16, Position(nextEnemy).y, 8});
    w.Seconds(0.02f);
    EXPECT_NE(ai->BehaviorType(), Behavior::Attack);
    EXPECT_EQ(ai->AttackTarget(), nullptr);
}

TEST_F(Fog, FromTheFogItStandsOffOnTheClearSideOfItsTarget) {
    PutOutTheFog(30);
    SpawnAI({0, 0, 20});
    auto* battler = w.SpawnBattler("Swordsman", {0, 0, 13});
    w.Seconds(0.05f);
    // Put back after the frames, because the champion has begun its patrol in the meantime.
    champion->SetPosition({0, Position(champion).y, 20});
    CombatTestWorld::Place(battler, {0, Position(battler).y, 13});
    ASSERT_FALSE(Clear(Position(champion)));
    ai->SetBehavior(Behavior::Pursuit);
    ASSERT_EQ(ai->PursuitTarget(), battler);
    // Our side, 2 short of the battler, would be z = 15, in the fog.
    EXPECT_NEAR(LastOrder().x, 0, 1e-3);
    // The stand-off of 2 is taken on the far side instead: 13 - 2 = 11, inside the walls at 15.
    EXPECT_NEAR(LastOrder().z, 11, 1e-3);
}

TEST_F(Fog, BeforeTheFogIsOutTheWholeMapIsFair) {
    zone->finalSize = 10;
    // With a size of 10 the walls would stand at 5 and the battler at 12 would be in the fog. The
    // zone object is inactive, so the size has no effect yet.
    ASSERT_FALSE(zone->gameObject()->ActiveSelf()) << "waiting for the round to start it";
    SpawnAI();
    auto* battler = w.SpawnBattler("Swordsman", {0, 0, 12});
    w.Seconds(0.05f);
    ai->SetBehavior(Behavior::Pursuit);
    EXPECT_EQ(ai->PursuitTarget(), battler);
    EXPECT_TRUE(Clear(Position(battler)));
}

// ---- A whole round on the shipped maps ----

// Rivals of a real round on each shipped map, the player's champion standing
// aside: they build armies, fight, take runes and chests on their way and keep
// out of the closing fog.
class RivalsInARound : public ::testing::TestWithParam<const char*> {
protected:
    // Tallies for one rival, keyed by team. Time in the fog is a part of the time under it, and
    // their ratio is what the test judges.
    struct Rival {
        Platform::Ref<Actors::ChampionActor> champion;
        int team = 0;
        size_t largestArmy = 0;
        int pickups = 0;
        int championKills = 0;
        double secondsInFog = 0;
        double secondsUnderFog = 0;
    };

    // Null for a team that is no rival's, such as the player's. The pointer refers into the
    // vector, so rivals must not grow once the hooks are in use.
    Rival* RivalOf(int team) {
        for (Rival& r : rivals)
            if (r.team == team) return &r;
        return nullptr;
    }

    // Hooks the round's runes and chests as they appear, to see who takes them.
    void WatchPickups() {
        roots.clear();
        world.ContentScene()->GetRootObjects(roots);
        for (Platform::GameObject* root : roots) {
            // An object already seen is skipped. Wrapping its callback again on a later pass would
            // count one pickup several times.
            if (!watched.insert(root->InstanceID()).second) continue;
            if (auto* rune = root->GetComponent<Runes::RuneObject>()) {
                // The callback already set is kept and called afterwards, so watching does not
                // change what the game does.
                rune->Collected = [this, inner = rune->Collected](const std::shared_ptr<Runes::Rune>& effect,
                                                                  const Runes::RuneConfig* config) {
                    if (effect && effect->Actor())
                        if (Rival* r = RivalOf(effect->Actor()->TeamID())) ++r->pickups;
                    if (inner) inner(effect, config);
                };
            }
            if (auto* chest = root->GetComponent<Chest>()) {
                // The callback holds a checked reference, so a chest that is gone gives null and
                // is not counted.
                chest->Collected = [this, ref = Platform::Ref<Chest>(chest), inner = chest->Collected] {
                    if (Chest* c = ref.Get())
                        if (Rival* r = RivalOf(c->JoiningTeamID())) ++r->pickups;
                    if (inner) inner();
                };
            }
        }
    }

    TestWorld world{true, 11};
    std::vector<Rival> rivals;
    std::vector<Platform::GameObject*> roots;
    // Ids and not pointers, since a new object may be given the address of a destroyed one and
    // would then be skipped.
    std::set<uint64_t> watched;
};

TEST_P(RivalsInARound, TheyRecruitFightTakePickupsAndKeepOutOfTheFog) {
    // A scene can be loaded once the game is in its lobby and a second scene is present beside the
    // base one.
    ASSERT_TRUE(world.RunUntil([] {
        auto* game = GameController::Instance();
        return game && game->IsLobby() && Platform::SceneManager::Instance()->SceneCount() > 1;
    }));
    bool loaded = false;
    auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
    parameters->SceneLoaded = [&loaded] {
        // Only a battle load refreshes the navigation cache by itself.
        if (auto* navigation = AI::NavMeshManager::Instance()) navigation->Refresh();
        // Set after the refresh, so the wait below ends with the random points ready.
        loaded = true;
    };
    GameController::Instance()->LoadCustomScene({GetParam()}, parameters);
    ASSERT_TRUE(world.RunUntil([&] { return loaded; }, 3000));
    world.Frames(2);
    LevelController* level = LevelController::Instance();
    ASSERT_NE(level, nullptr) << "the map carries its round controller";
    ShrinkingZoneController* zone = level->ShrinkingZone();
    ASSERT_NE(zone, nullptr);

    level->Initialization({"Ardent", "Brakka", "Cinder", "Dusk", "Ember"});
    Actors::ChampionActor* player = level->Player();
    ASSERT_NE(player, nullptr);
    // The player's champion stays out of it: it stands still and cannot be hurt.
    player->SetInvulnerability(true);
    for (Actors::ChampionActor* champion : level->ChampionActors()) {
        if (!champion || champion == player) continue;
        // The team is stored by value, so kills can still be credited when the champion itself is
        // gone.
        rivals.push_back({champion, champion->TeamID()});
        // Subscribed on the victim, whose event passes the killer's team. Deaths caused by
        // anything but a rival find no entry and add nothing.
        champion->Death.Subscribe(champion, [this](int killer) {
            if (Rival* r = RivalOf(killer)) ++r->championKills;
        });
    }
    ASSERT_EQ(rivals.size(), 5u);

    const float step = world.engine->Options().headlessStep;
    // The round's length plus 10 s, in frames. A round that does not end by itself stops here and
    // fails the check for game over.
    const int limit = CombatTestWorld::FramesFor(static_cast<float>(Global::GameParameters()->roundDuration) + 10);
    for (int frame = 0; frame < limit && !level->IsGameOver(); ++frame) {
        world.Frames(1);
        // Scanning one frame in ten saves time; a pickup that appears and is taken between two
        // scans goes uncounted.
        if (frame % 10 == 0) WatchPickups();
        const bool fogIsOut = zone->gameObject()->ActiveInHierarchy();
        for (Rival& r : rivals) {
            Actors::ChampionActor* champion = r.champion.Get();
            if (!champion) continue;
            r.largestArmy = std::max(r.largestArmy, champion->Teammates().size());
            // Time is counted from when the fog is out and while the champion lives, so a quiet
            // start or lying dead does not improve the ratio.
            if (!fogIsOut || champion->IsDead()) continue;
            r.secondsUnderFog += step;
            // Standing in at least one zone counts, and two overlapping walls still add a single
            // step.
            if (zone->ZoneCount(champion) > 0) r.secondsInFog += step;
        }
    }
    EXPECT_TRUE(level->IsGameOver());

    int pickups = 0, kills = 0;
    double inFog = 0, underFog = 0;
    for (const Rival& r : rivals) {
        SCOPED_TRACE("team " + std::to_string(r.team));
        // Every rival has to recruit someone, whereas kills and pickups below are asked of the
        // five together.
        EXPECT_GT(r.largestArmy, 0u) << "recruited no one";
        pickups += r.pickups;
        kills += r.championKills;
        inFog += r.secondsInFog;
        underFog += r.secondsUnderFog;
    }
    EXPECT_GT(kills, 0) << "no rival ever brought another champion down";
    EXPECT_GT(pickups, 0) << "no rival took a rune or a chest";
    // Walking blind, rivals spend over a tenth of their time in the fog.
    ASSERT_GT(underFog, 0);
    // The assertion before it rules out a division by zero. As an example, 6 s in the fog out of
    // 200 gives 0.03 and passes; 10 s gives 0.05 and fails.
    EXPECT_LT(inFog / underFog, 0.04) << inFog << " of " << underFog << " rival seconds in the fog";
}

INSTANTIATE_TEST_SUITE_P(Shipped, RivalsInARound, ::testing::Values("Scenes/OpenField", "Scenes/Ruins", "Scenes/Gorge"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Cuts "Scenes/" from the path, as a slash is not allowed in a test
                             // name.
                             return std::string(param.param).substr(7);
                         });

} // namespace
} // namespace ChampionAITests
