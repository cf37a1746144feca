/*
 * Plays small staged fights and checks when melee and ranged battlers strike, whom they hit and
 * how often. Each test builds its own combat world, places a champion, a fighter and enemies at
 * chosen distances, runs some seconds and then reads health, targets and the count of Shot events.
 * A battler's will to fight hangs on its champion, so the champion's place matters as much as the
 * fighter's. The rhythm test also changes the shared archer entry for its duration, before the
 * archer is spawned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actors/ActorConfig.h"
#include "Actors/ActorInputController.h"
#include "Actors/BattlerActor.h"
#include "Actors/BattlerBank.h"
#include "Actors/BattlerMeleeActor.h"
#include "Actors/ChampionActor.h"
#include "CombatTestWorld.h"
#include "Platform/Transform.h"

using namespace Vorad;
using CombatTests::CombatTestWorld;

namespace {

// Gives null when the battler is of another kind, so callers can check the cast.
Actors::BattlerMeleeActor* Melee(Actors::BattlerActor* b) { return dynamic_cast<Actors::BattlerMeleeActor*>(b); }

TEST(MeleeBattler, StopsFightingOnceItsChampionIsBeyondTheLeash) {
    CombatTestWorld w;
    auto* champion = w.SpawnChampion({0, 0, 0}, 1);
    auto* fighter = Melee(w.SpawnBattler("Swordsman", {0, 0, 1}, 1));
    // Team 2 has no champion, so its soldier only stands and takes it.
    auto* target = w.SpawnBattler("Swordsman", {0, 0, 2.5f}, 2);
    ASSERT_NE(fighter, nullptr);
    w.Seconds(1.5f);
    ASSERT_TRUE(fighter->IsBattleMode());
    EXPECT_TRUE(fighter->InputController()->isAttackMode);
    EXPECT_EQ(fighter->EnemyTarget(), target);
    EXPECT_LT(target->CurrentHealth(), target->MaxHealth()) << "strikes land while it fights";

    // The leash runs from the champion to the target, not from the fighter, and includes both
    // bodies. The champion is first placed at leash - 0.2 from the target and then at leash + 0.1,
    // while fighter and target are left where they fight.
    const float leash = fighter->AngryRadius() + fighter->Radius() + target->Radius();
    // Just inside the leash the fight goes on.
    CombatTestWorld::Place(champion, {0, 0, 2.5f - leash + 0.2f});
    w.Seconds(0.1f);
    EXPECT_TRUE(fighter->IsBattleMode());

    // The champion runs: the battler gives up although it stands next to the target.
    CombatTestWorld::Place(champion, {0, 0, 2.5f - leash - 0.1f});
    w.Seconds(0.1f);
    EXPECT_FALSE(fighter->IsBattleMode());
    EXPECT_FALSE(fighter->InputController()->isAttackMode);
    const float health = target->CurrentHealth();
    w.Seconds(3);
    EXPECT_FLOAT_EQ(target->CurrentHealth(), health);
}

TEST(MeleeBattler, ANeutralOneNeverPicksAFight) {
    CombatTestWorld w;
    auto* neutral = Melee(w.SpawnBattler("Swordsman", {0, 0, 0}));
    w.SpawnChampion({0, 0, 1.5f}, 1);
    w.Seconds(1);
    EXPECT_FALSE(neutral->IsBattleMode());
}

struct AreaRow {
    const char* kind;
    bool strikesBystander;
};

class MeleeReach : public ::testing::TestWithParam<AreaRow> {};

// The target steps out of reach (but stays within the leash) while another
// enemy stands within reach.
TEST_P(MeleeReach, OnlyAnAreaFighterStrikesWhoeverIsWithinReach) {
    CombatTestWorld w;
    w.SpawnChampion({0, 0, 3}, 1);
    auto* fighter = Melee(w.SpawnBattler(GetParam().kind, {0, 0, 2}, 1));
    auto* target = w.SpawnBattler("Swordsman", {0, 0, 3.5f}, 2);
    // Kept 20 units off at first, so that the fighter settles on the intended target.
    auto* bystander = w.SpawnBattler("Swordsman", {20, 0, 0}, 2);
    ASSERT_NE(fighter, nullptr);
    w.Seconds(0.2f);
    ASSERT_TRUE(fighter->IsBattleMode());
    ASSERT_EQ(fighter->EnemyTarget(), target);

    // The target is now 5.2 - 2 = 3.2 from the fighter but only 2.2 from the champion at z = 3, so
    // the leash still holds. The bystander stands 1.5 from the fighter, as the target did before.
    CombatTestWorld::Place(target, {0, 0, 5.2f});
    CombatTestWorld::Place(bystander, {1.5f, 0, 2});
    const float targetHealth = target->CurrentHealth();
    int shots = 0;
    fighter->Shot.Subscribe([&shots] { ++shots; });
    w.Seconds(3);
    ASSERT_TRUE(fighter->IsBattleMode()) << "the target is still within the leash";
    EXPECT_FLOAT_EQ(target->CurrentHealth(), targetHealth);
    EXPECT_EQ(bystander->CurrentHealth() < bystander->MaxHealth(), GetParam().strikesBystander);
    EXPECT_EQ(shots > 0, GetParam().strikesBystander);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeleeReach,
                         ::testing::Values(AreaRow{"Tank", true}, AreaRow{"BossSwordsman", true},
                                           AreaRow{"Swordsman", false}),
                         [](const auto& row) { return std::string(row.param.kind); });

enum class Cover { None, Wall, Hidden };

class RangedSight : public ::testing::TestWithParam<Cover> {};

TEST_P(RangedSight, ShootsOnlyAtAnEnemyInPlainSight) {
    CombatTestWorld w;
    w.SpawnChampion({0, 0, -3}, 1);
    auto* archer = w.SpawnBattler("Archer", {0, 0, 0}, 1);
    auto* enemy = w.SpawnBattler("Swordsman", {0, 0, 5}, 2);
    // The wall stands halfway along the line from the archer at z = 0 to the enemy at z = 5.
    if (GetParam() == Cover::Wall) w.SpawnWall({0, 1, 2.5f}, {4, 2, 0.3f});
    if (GetParam() == Cover::Hidden) enemy->Hide();
    int shots = 0;
    archer->Shot.Subscribe([&shots] { ++shots; });
    w.Seconds(3);
    if (GetParam() == Cover::None) {
        EXPECT_GE(shots, 2);
        EXPECT_EQ(archer->EnemyTarget(), enemy);
    } else {
        EXPECT_EQ(shots, 0);
        // An enemy out of sight is not even taken as a target, so it is more than the shot that is
        // held back.
        EXPECT_EQ(archer->EnemyTarget(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cover, RangedSight, ::testing::Values(Cover::None, Cover::Wall, Cover::Hidden),
                         [](const auto& row) {
                             switch (row.param) {
                             case Cover::None:
                                 return std::string("Clear");
                             case Cover::Wall:
                                 return std::string("BehindAWall");
                             default:
                                 return std::string("Hidden");
                             }
                         });

// Sets the archer's attack interval for one test (the catalogue lives with the world).
class ArcherInterval {
public:
    // Writes to the bank's own entry, so it affects archers spawned after this. The old value is
    // saved first and put back by the destructor, also when an assertion leaves the test early.
    explicit ArcherInterval(float seconds) : config(Actors::BattlerBank::Instance()->GetItem(3)) {
        saved = config->attackSpeed;
        config->attackSpeed = seconds;
    }
    ~ArcherInterval() { config->attackSpeed = saved; }

private:
    Actors::EnemyActorConfig* config;
    float saved = 0;
};

class RangedRhythm : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RangedRhythm, FirstShotAfterHalfToAWholeIntervalThenOncePerInterval) {
    CombatTestWorld w(GetParam());
    // Declared after the world, so it is destroyed first and still finds the entry it has to
    // restore.
    ArcherInterval interval(1.0f);
    w.SpawnChampion({0, 0, -3}, 1);
    auto* enemy = w.SpawnBattler("Swordsman", {0, 0, 5}, 2);
    // The enemy has to outlast all the shots, or the archer would run out of targets.
    enemy->SetInvulnerability(true);
    w.Seconds(0.1f);
    const double joined = w.Now();
    auto* archer = w.SpawnBattler("Archer", {0, 0, 0}, 1);
    ASSERT_FLOAT_EQ(archer->AttackSpeedValue(), 1.0f);
    std::vector<double> times;
    archer->Shot.Subscribe([&times, &w] { times.push_back(w.Now()); });
    w.Seconds(5.05f);

    const double frame = 1.0 / 60.0;
    // Even with the longest first delay of 1 second, shots at about 1, 2, 3 and 4 seconds fit into
    // the 5.05 seconds.
    ASSERT_GE(times.size(), 4u);
    EXPECT_GE(times[0] - joined, 0.5 - 1.5 * frame);
    EXPECT_LE(times[0] - joined, 1.0 + 1.5 * frame);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.0, 1.5 * frame) << i;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RangedRhythm, ::testing::Values(1u, 7u, 42u));

} // namespace
