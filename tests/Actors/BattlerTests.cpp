/*
 * Checks how a battler gets its team, what it keeps when it changes sides, and how it dies. In the
 * joining tests a neutral battler stands at the origin between two distant champions; moving a
 * champion close starts a claim, and time then fills a ring until the battler joins or the claim
 * fails. The fixture counts the battler's events and listens on the global event bus for the team
 * of each claim that starts. The remaining tests spawn battlers straight into a team and look at
 * statistics, army membership and the controller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Actors/ActorConfig.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "BattlerUpgradeData.h"
#include "CombatTestWorld.h"
#include "EventBus.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Heroes/BattlerData.h"
#include "Heroes/BattlersHelper.h"
#include "Platform/GameObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Transform.h"
#include "SpecsHelper.h"
#include "UI/BattlerJoiningIndicator.h"

using namespace Vorad;
using CombatTests::CombatTestWorld;

namespace {

// Both spots are 30 units from the battler at the origin, on opposite sides, outside its joining
// zone.
constexpr glm::vec3 kFar{30, 0, 0};
constexpr glm::vec3 kFarOther{-30, 0, 0};

bool InArmy(Actors::ChampionActor* champion, Actors::BattlerActor* battler) {
    for (auto& b : champion->Teammates())
        if (b.Get() == battler) return true;
    return false;
}

class Joining : public ::testing::Test {
protected:
    Joining() {
        battler = w.SpawnBattler("Swordsman", {0, 0, 0});
        first = w.SpawnChampion(kFar, 1);
        second = w.SpawnChampion(kFarOther, 2);
        battler->OnJoiningEnded.Subscribe([this] { ++ended; });
        battler->OnJoiningFailed.Subscribe([this] { ++failed; });
        startsToken =
            EventBus::BattlerStartingJoined.Subscribe([this](Actors::Actor*, int team) { starts.push_back(team); });
        w.Seconds(0.1f);
        joinTime = Global::GeneralParameters()->joinTime;
    }
    // The event bus is static and outlives the fixture, while the subscriber holds a pointer to
    // it. Left subscribed, the next claim in another test would write into a destroyed object.
    ~Joining() override { EventBus::BattlerStartingJoined.Unsubscribe(startsToken); }

    CombatTestWorld w;
    Actors::BattlerActor* battler = nullptr;
    Actors::ChampionActor* first = nullptr;
    Actors::ChampionActor* second = nullptr;
    int ended = 0, failed = 0;
    std::vector<int> starts;
    Platform::EventToken startsToken;
    float joinTime = 0;
};

TEST_F(Joining, ANeutralBattlerStandsGreyAndStill) {
    ASSERT_NE(battler, nullptr);
    EXPECT_EQ(battler->TeamID(), 0);
    EXPECT_FALSE(battler->IsEnabled());
    EXPECT_FALSE(battler->IsJoining());
    // Nobody may hurt a free soldier.
    battler->DealDamage(50, 1, false);
    EXPECT_FLOAT_EQ(battler->CurrentHealth(), battler->MaxHealth());
}

TEST_F(Joining, TheFirstClaimantKeepsTheClaimAndTheNextStartsFromAnEmptyRing) {
    CombatTestWorld::Place(first, {2, 0, 0});
    w.Seconds(0.1f);
    ASSERT_TRUE(battler->IsJoining());
    EXPECT_EQ(battler->JoiningTeamID(), 1);

    CombatTestWorld::Place(second, {-2, 0, 0});
    w.Seconds(0.5f);
    EXPECT_EQ(battler->JoiningTeamID(), 1) << "the rival arriving later does not take the claim";
    EXPECT_EQ(battler->TeamID(), 0);

    CombatTestWorld::Place(first, kFar);
    w.Seconds(0.1f);
    ASSERT_TRUE(battler->IsJoining());
    EXPECT_EQ(battler->JoiningTeamID(), 2);
    EXPECT_EQ(failed, 1);
    ASSERT_NE(battler->JoiningIndicator(), nullptr);
    EXPECT_LT(battler->JoiningIndicator()->Fill(), 0.2f);

    // Had the ring kept the first claimant's progress it would be full by now.
    w.Seconds(joinTime - 0.3f);
    // The second claim is now about 0.1 + joinTime - 0.3 = joinTime - 0.2 old, just short of full.
    // With the 0.6 seconds of the first claim added it would be past the end. The next 0.5 seconds
    // carry it to joinTime + 0.3.
    EXPECT_EQ(battler->TeamID(), 0);
    w.Seconds(0.5f);
    EXPECT_EQ(battler->TeamID(), 2);
    EXPECT_TRUE(battler->IsEnabled());
    EXPECT_FALSE(battler->IsJoining());
    EXPECT_EQ(battler->JoiningIndicator(), nullptr);
    EXPECT_TRUE(InArmy(second, battler));
    EXPECT_FALSE(InArmy(first, battler));
    EXPECT_EQ(ended, 1);
    // Team 2 entered while team 1 held the claim, and its start is announced only when it takes
    // over, so there is one entry per claim and not per arrival.
    EXPECT_EQ(starts, (std::vector<int>{1, 2}));
}

TEST_F(Joining, SteppingOutBeforeTheFillLeavesTheBattlerNeutral) {
    CombatTestWorld::Place(first, {2, 0, 0});
    w.Seconds(joinTime * 0.5f);
    ASSERT_TRUE(battler->IsJoining());
    CombatTestWorld::Place(first, kFar);
    w.Seconds(0.1f);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(battler->IsJoining());
    // Twice the full time passes, so a ring that kept filling after the exit would have ended in a
    // join.
    w.Seconds(joinTime * 2);
    EXPECT_EQ(battler->TeamID(), 0);
    EXPECT_FALSE(battler->IsEnabled());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(Joining, AClaimantEnteringTwiceIsCountedOnce) {
    CombatTestWorld::Place(first, {2, 0, 0});
    w.Seconds(0.1f);
    ASSERT_TRUE(battler->IsJoining());
    // A second contact of the same zone while it still holds the claim.
    auto* zone = first->transform()->Find("AttachZone")->gameObject()->GetComponent<Platform::Collider>();
    ASSERT_NE(zone, nullptr);
    // Called by hand, since the zone has not left and so would not enter again. If both entries
    // counted, the single exit below would leave one behind and the claim would go on.
    battler->OnTriggerEnter(zone);
    // One exit must then end the claim.
    CombatTestWorld::Place(first, kFar);
    w.Seconds(0.1f);
    EXPECT_FALSE(battler->IsJoining());
    EXPECT_EQ(failed, 1);
    w.Seconds(joinTime * 2);
    EXPECT_EQ(battler->TeamID(), 0);
}

TEST_F(Joining, AClaimantThatDiesIsDroppedOnTheNextFrame) {
    CombatTestWorld::Place(first, {2, 0, 0});
    w.Seconds(0.1f);
    ASSERT_TRUE(battler->IsJoining());
    // The champion dies without moving away, so the claim has to end although its zone never left
    // by walking.
    first->Die(2);
    w.Seconds(0.1f);
    EXPECT_FALSE(battler->IsJoining());
    EXPECT_EQ(failed, 1);
    w.Seconds(joinTime * 2);
    EXPECT_EQ(battler->TeamID(), 0);
}

TEST(Battler, ADefectorKeepsTheStatisticsOfItsFirstTeam) {
    CombatTestWorld w;
    // The player's swordsmen are upgraded, so the player's figures differ.
    Heroes::BattlersHelper::GetBattlerData(1).BattlerUpgradesData.IncreaseHealthMultiplier(0.5f);
    Heroes::BattlersHelper::GetBattlerData(1).BattlerUpgradesData.IncreaseDamageMultiplier(0.5f);
    auto* player = w.SpawnChampion({0, 0, 0}, 1, true);
    auto* rival = w.SpawnChampion({10, 0, 0}, 2);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(rival, nullptr);

    auto* recruit = w.SpawnBattler("Swordsman", {1, 0, 0}, 1);
    const float upgradedHealth = SpecsHelper::CalculateSpecs(1, ESpecType::MaxHealth, EActorType::Battler);
    EXPECT_FLOAT_EQ(recruit->MaxHealth(), upgradedHealth);

    auto* defector = w.SpawnBattler("Swordsman", {11, 0, 0}, 2);
    const float rawHealth = defector->Config()->Health();
    const float rawDamage = defector->Damage();
    // Makes sure that upgraded and raw figures really differ; otherwise keeping the old ones could
    // not be told from taking new ones.
    ASSERT_GT(upgradedHealth, rawHealth);
    EXPECT_FLOAT_EQ(defector->MaxHealth(), rawHealth);

    defector->ChangeTeam(1);
    w.Seconds(0.1f);
    EXPECT_EQ(defector->TeamID(), 1);
    EXPECT_TRUE(InArmy(player, defector));
    EXPECT_FLOAT_EQ(defector->MaxHealth(), rawHealth);
    EXPECT_FLOAT_EQ(defector->Damage(), rawDamage);
}

TEST(Battler, ADeadBodyStaysForTheDelayThenGoesWithTheKillersTeam) {
    CombatTestWorld w;
    auto* champion = w.SpawnChampion({0, 0, 0}, 1);
    auto* battler = w.SpawnBattler("Swordsman", {1, 0, 0}, 1);
    ASSERT_TRUE(InArmy(champion, battler));
    std::vector<int> destroyed;
    battler->Destroyed.Subscribe([&destroyed](int team) { destroyed.push_back(team); });
    Platform::Ref<Actors::BattlerActor> ref(battler);

    battler->DealDamage(1e6f, 3, false);
    ASSERT_TRUE(battler->IsDead());
    // The army loses the battler at the moment of death, not when the body disappears.
    EXPECT_FALSE(InArmy(champion, battler));
    // Time is checked 0.1 seconds before the delay ends and then 0.1 seconds after it. Destroyed
    // comes only with the removal and still names team 3, which struck the blow.
    w.Seconds(Actors::BattlerActor::DelayBeforeDeath - 0.1f);
    EXPECT_TRUE(ref.IsAlive()) << "the body stays on the field";
    EXPECT_TRUE(destroyed.empty());
    w.Seconds(0.2f);
    EXPECT_EQ(destroyed, std::vector<int>{3});
    EXPECT_FALSE(ref.IsAlive());
}

TEST(Battler, AHitOnTheArmyTurnsItsChampionToTheFight) {
    CombatTestWorld w;
    auto* champion = w.SpawnChampion({0, 0, 0}, 1);
    auto* battler = w.SpawnBattler("Swordsman", {1, 0, 0}, 1);
    auto* ai = CombatTestWorld::ControllerOf(champion);
    ASSERT_NE(ai, nullptr);
    // The hit goes to the battler, yet it is the champion's controller that must count it.
    battler->DealDamage(10, 2, false);
    EXPECT_EQ(ai->attacked, 1);
}

} // namespace
