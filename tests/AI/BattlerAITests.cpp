/*
 * Tests how a battler follows its champion: orders to its slot while the champion moves, a speed
 * buff when it lags too far, a pause in battle mode, and a slot that turns with the champion and
 * keeps to the navigation mesh. The fixture drives the champion through scripted input. Recruit
 * spawns a battler, counts its orders and joins it to the champion's team; tests then place the
 * bodies and let simulated time pass. The ai pointer is null until Recruit has run.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../Actors/CombatTestWorld.h"
#include "AI/BattlerAIInputController.h"
#include "Actors/ActorConfig.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Buffs/MovementSpeedBuff.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshBox.h"
#include "Platform/Navigation/NavObstacleVolume.h"
#include "Platform/Transform.h"

using namespace Vorad;
using CombatTests::CombatTestWorld;

namespace {

// A champion at the origin and one swordsman of its army whose slot is the
// champion's own position, so the distance to the slot is where it stands.
class BattlerAI : public ::testing::Test {
protected:
    BattlerAI() {
        champion = w.SpawnChampion({0, 0, 0}, 1);
        championInput = CombatTestWorld::ControllerOf(champion);
    }

    Actors::BattlerActor* Recruit(const glm::vec3& position) {
        auto* b = w.SpawnBattler("Swordsman", position);
        w.Seconds(0.1f);
        ai = dynamic_cast<AI::BattlerAIInputController*>(b->InputController());
        // Subscribed before the battler joins, so the order given on joining is counted too and
        // orders stands at 1 afterwards.
        b->InputController()->MovementStarted.Subscribe([this] { ++orders; });
        b->SetTeam(1);
        // Joining gave it a place on the champion's arcs; the tests pick their own.
        b->SetPointOffset(glm::vec3(0.0f));
        return b;
    }

    int Catchups(const Actors::BattlerActor* b) const {
        int n = 0;
        // The cast picks out speed buffs and adds 0 or 1 for each, so buffs of other types do not
        // disturb the count.
        for (auto& buff : b->ActiveBuffs()) n += dynamic_cast<Buffs::MovementSpeedBuff*>(buff.get()) != nullptr;
        return n;
    }

    CombatTestWorld w;
    Actors::ChampionActor* champion = nullptr;
    CombatTests::ScriptedInputController* championInput = nullptr;
    AI::BattlerAIInputController* ai = nullptr;
    int orders = 0;
};

TEST_F(BattlerAI, AFreeBattlerGetsNoOrders) {
    auto* free = w.SpawnBattler("Swordsman", {5, 0, 0});
    int given = 0;
    free->InputController()->MovementStarted.Subscribe([&given] { ++given; });
    championInput->SetMoving(true);
    w.Seconds(1);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(Catchups(free), 0);
}

struct DistanceRow {
    float distance;
    bool catchUp;
};

// Joining the fixture with the parameter interface lets the table rows use Recruit and the
// champion.
class CatchUp : public BattlerAI, public ::testing::WithParamInterface<DistanceRow> {};

TEST_P(CatchUp, OnlyABattlerFartherThanTheLimitIsSpedUp) {
    auto* b = Recruit({GetParam().distance, 0, 0});
    const float base = b->Config()->MovementSpeed();
    championInput->SetMoving(true);
    w.Seconds(0.5f);
    EXPECT_EQ(Catchups(b), GetParam().catchUp ? 1 : 0) << "repeated orders add one buff at most";
    EXPECT_FLOAT_EQ(b->MovementSpeedValue(), GetParam().catchUp ? base * 1.5f : base);
    EXPECT_EQ(ai->MovementSpeedBuff() != nullptr, GetParam().catchUp);
}

// The row at exactly 2.0 pins the limit: at 2 there is no buff, and beyond it there is.
INSTANTIATE_TEST_SUITE_P(Distances, CatchUp,
                         ::testing::Values(DistanceRow{2.5f, true}, DistanceRow{2.0f, false}, DistanceRow{1.5f, false},
                                           DistanceRow{8.0f, true}));

TEST_F(BattlerAI, AnOrderWithinTheLimitEndsTheCatchUp) {
    auto* b = Recruit({2.5f, 0, 0});
    const float base = b->Config()->MovementSpeed();
    championInput->SetMoving(true);
    w.Seconds(0.1f);
    ASSERT_EQ(Catchups(b), 1);
    // The champion is still moving, so the next order finds the battler 1 away, inside the limit,
    // and that order takes the buff off.
    CombatTestWorld::Place(b, {1.0f, 0, 0});
    w.Seconds(0.1f);
    EXPECT_EQ(Catchups(b), 0);
    EXPECT_EQ(ai->MovementSpeedBuff(), nullptr);
    EXPECT_FLOAT_EQ(b->MovementSpeedValue(), base);
    // Falling behind again starts a fresh one.
    CombatTestWorld::Place(b, {3.0f, 0, 0});
    w.Seconds(0.1f);
    EXPECT_EQ(Catchups(b), 1);
}

TEST_F(BattlerAI, AStandingChampionGivesNoNewOrders) {
    auto* b = Recruit({1, 0, 0});
    EXPECT_EQ(orders, 1) << "the join order";
    // The count is kept because the buff is judged when an order is given. With the champion
    // standing, even a battler moved 4 away keeps what it had.
    const int catchups = Catchups(b);
    CombatTestWorld::Place(b, {4, 0, 0});
    w.Seconds(1);
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(Catchups(b), catchups);
    championInput->SetMoving(true);
    w.Seconds(0.1f);
    EXPECT_GT(orders, 1);
    EXPECT_EQ(Catchups(b), 1);
}

TEST_F(BattlerAI, BattleModeSuspendsFollowingAndItsEndSendsTheBattlerBackAtOnce) {
    auto* b = Recruit({1, 0, 0});
    // Clears the join order, so the count below covers battle mode alone.
    orders = 0;
    ai->isAttackMode = true;
    championInput->SetMoving(true);
    w.Seconds(0.5f);
    EXPECT_EQ(orders, 0);

    // The champion is stopped first and no time passes, so the single order counted can only come
    // from OnAttackEnded.
    championInput->SetMoving(false);
    ai->OnAttackEnded();
    EXPECT_EQ(orders, 1) << "back to the slot in the same step";
    EXPECT_FALSE(ai->isAttackMode);
    EXPECT_EQ(b->TeamID(), 1);
}

TEST_F(BattlerAI, TheSlotTurnsWithTheChampion) {
    auto* b = Recruit({1, 0, 0});
    b->SetPointOffset({0, 0, -2});
    // Facing +X, "behind" is -X.
    champion->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    CombatTestWorld::Place(champion, {5, 0, 5});
    // The offset (0, 0, -2) turned by 90 degrees becomes (-2, 0, 0), and added to (5, 0, 5) it
    // gives (3, 0, 5).
    const glm::vec3 slot = ai->FormationPoint();
    EXPECT_NEAR(slot.x, 3, 1e-4);
    EXPECT_NEAR(slot.z, 5, 1e-4);
}

// A champion standing still asks for the same slot again and again; the slot must
// still follow the mesh under it.
TEST_F(BattlerAI, AStillChampionsSlotFollowsTheMesh) {
    Platform::NavMesh& mesh = Platform::NavMesh::Current();
    // The box is 1 thick around y = -0.5, so its top, the walkable ground, lies at 0.
    const std::array<Platform::NavMeshBox, 1> ground = {
        Platform::NavMeshBox::Make({0, -0.5f, 0}, {30, 1, 30}, true, {}, "ground")};
    ASSERT_TRUE(mesh.Build({}, ground));
    auto* b = Recruit({1, 0, 0});
    const glm::vec3 offset(0, 0, 3);
    b->SetPointOffset(offset);
    const glm::vec3 open = ai->FormationPoint();
    EXPECT_NEAR(glm::distance(glm::vec2(open.x, open.z), glm::vec2(offset.x, offset.z)), 0, 1e-4f);
    EXPECT_EQ(ai->FormationPoint(), open) << "asked again";

    Platform::NavObstacleVolume box;
    box.center = offset;
    box.halfExtents = {1, 1, 1};
    const int handle = mesh.AddObstacle(box);
    ASSERT_TRUE(mesh.ApplyObstacleChanges());
    const glm::vec3 carved = ai->FormationPoint();
    // The obstacle reaches 1 to either side of the wanted slot, so a point is off it once one axis
    // differs by more than 1.
    EXPECT_GT(std::max(std::abs(carved.x - offset.x), std::abs(carved.z - offset.z)), 1.0f) << "off the carved box";
    EXPECT_EQ(ai->FormationPoint(), carved) << "asked again";

    mesh.RemoveObstacle(handle);
    ASSERT_TRUE(mesh.ApplyObstacleChanges());
    // Exact equality shows that the answer for the carved mesh is not handed out again once the
    // obstacle is gone.
    EXPECT_EQ(ai->FormationPoint(), open);

    // A mesh built anew is another mesh, even from the same ground.
    ASSERT_TRUE(mesh.Build({}, std::array{Platform::NavMeshBox::Make({0, 0.5f, 0}, {30, 1, 30}, true, {}, "raised")}));
    // The raised box is centred at 0.5 and 1 thick, so its top is at y = 1. A slot remembered from
    // the old mesh would still be near 0.
    EXPECT_NEAR(ai->FormationPoint().y, 1.0f, 0.2f);
}

} // namespace
