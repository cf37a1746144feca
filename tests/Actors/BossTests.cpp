/*
 * Checks the boss's behaviour around its home, its throws, its reward and its data. The fixture
 * lays out a walkable field with an update loop and places shipped golems and plain foes on it.
 * Most distances are measured from the boss's home: within the inner limit it fights hand to hand,
 * up to the outer limit it stands and throws, and beyond that it lets go. Tests run frames until a
 * state is reached or a frame limit passes, because the boss acts only as time goes on. The
 * remaining tests read the shipped boss data and feed in broken values.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Actors/ActorConfig.h"
#include "Actors/BattlerActor.h"
#include "Actors/BossActorConfig.h"
#include "Actors/BossBank.h"
#include "Actors/BossMeleeActor.h"
#include "Actors/BossMeleeActorParameters.h"
#include "Buffs/AttackSpeedBuff.h"
#include "Bullets/Bullet.h"
#include "Bullets/Rocket.h"
#include "ObjectPool.h"
#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshBox.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "TestWorld.h"
#include "UI/HealthBar.h"
#include "UpdateSystem.h"

using namespace Vorad;
using Vorad::Actors::Actor;
using Vorad::Actors::BossMeleeActor;

namespace {

// A target that stands where it is put: no agent, no collider, no bars.
class TestFoe : public Actor {
public:
    float radius = 0.5f;
    float health = 1000;
    float Radius() const override { return radius; }

protected:
    float CalculateInitialDamage() override { return 0; }
    float CalculateInitialAttackSpeed() override { return 1; }
    float CalculateInitialMaxHealth() override { return health; }
    float CalculateInitialArmor() override { return 1; }
    Platform::AssetPath DamageFloatingTextPrefab() const override { return {}; }
    Platform::AssetPath GetHPBar() const override { return {}; }
};

// A flat field with the game's update loop and nothing else. The shipped golem
// guards 8 units around home in close combat and throws up to 16; with its body
// (1.2) and a foe's (0.5) the limits from home are 9.7 and 17.7.
class BossTest : public ::testing::Test {
protected:
    static constexpr float AngryLimit = 8 + 1.2f + 0.5f;
    static constexpr float SightLimit = 16 + 1.2f + 0.5f;

    // The world is made without its usual setup, so the update system and the ground are added
    // here. Both must exist before a boss is spawned, since it has to walk home and give chase.
    BossTest() : world(false) {
        Platform::GameObject::Create("Services")->AddComponent<UpdateSystem>();
        const std::array<Platform::NavMeshBox, 1> ground = {
            Platform::NavMeshBox::Make({0, -0.5f, 0}, {90, 1, 90}, true, {}, "ground")};
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(Platform::NavMesh::Current().Build({}, ground));
    }

    BossMeleeActor* SpawnBoss(const glm::vec3& at, float attackSpeedCoefficient = 0.5f) {
        auto* object = Platform::Instantiate("Actors/Bosses/Golem", at, glm::quat(1, 0, 0, 0));
        auto* boss = object ? object->GetComponent<BossMeleeActor>() : nullptr;
        EXPECT_NE(boss, nullptr);
        // Set right after the boss is made and before any frame runs, so it is in place before the
        // first throw.
        if (boss) boss->attackSpeedCoefficient = attackSpeedCoefficient;
        return boss;
    }

    TestFoe* SpawnFoe(const glm::vec3& at, int team = 1, float health = 1000) {
        auto* object = Platform::GameObject::Create("Foe");
        object->transform()->SetPosition(at);
        auto* body = Platform::GameObject::Create("Body", object->transform());
        auto* foe = object->AddComponent<TestFoe>();
        foe->bodyPivot = body->transform();
        // The health has to be set before SetTeam, which takes the starting maximum from it.
        foe->health = health;
        foe->SetTeam(team);
        return foe;
    }

    static void Move(Actor* actor, const glm::vec3& to) { actor->transform()->SetPosition(to); }
    float Step() const { return world.engine->Options().headlessStep; }
    // The cast drops the fraction, so one frame is added to cover the time asked for. At 60 frames
    // a second 0.51 seconds is 30.6 steps and gives 31.
    int FramesFor(float seconds) const { return static_cast<int>(seconds / Step()) + 1; }

    // Picks the battlers out of the registry of all actors, which also holds bosses and foes.
    static std::vector<Actors::BattlerActor*> Battlers() {
        std::vector<Actors::BattlerActor*> out;
        for (Actor* a : ObjectPool<Actor>::GetList())
            if (auto* b = dynamic_cast<Actors::BattlerActor*>(a)) out.push_back(b);
        return out;
    }

    TestWorld world;
};

TEST_F(BossTest, ALuredBossLetsGoOfItsTargetAndWalksHome) {
    const glm::vec3 home(0, 0, 0);
    auto* boss = SpawnBoss(home);
    auto* foe = SpawnFoe({5, 0, 0});
    ASSERT_TRUE(world.RunUntil([&] { return boss->IsAngryMode(); }, 10));
    EXPECT_EQ(boss->EnemyTarget(), foe);

    // Both far from home, side by side: within reach of the boss, beyond its leash.
    const glm::vec3 away(AngryLimit + 12, 0, 0);
    // The foe stands at 9.7 + 12 = 21.7 and the boss at 19.7, only 2 apart. Both are beyond the
    // outer limit of 17.7, so neither close combat nor throwing may go on.
    boss->SetPosition(away - glm::vec3(2, 0, 0));
    Move(foe, away);
    const float health = foe->CurrentHealth();
    world.Frames(1);
    EXPECT_FALSE(boss->IsAngryMode());
    EXPECT_FALSE(boss->IsRangeMode()) << "the foe is beyond sight from home too";

    const float startDistance = glm::distance(boss->transform()->Position(), home);
    ASSERT_TRUE(
        world.RunUntil([&] { return glm::distance(boss->transform()->Position(), home) < 1.0f; }, FramesFor(20)))
        << "walked from " << startDistance << " to " << glm::distance(boss->transform()->Position(), home);
    // The foe was next to the boss when the walk began, so unchanged health shows that no strike
    // was finished after letting go.
    EXPECT_EQ(foe->CurrentHealth(), health) << "struck outside its ground";
    EXPECT_FALSE(boss->IsAngryMode());
}

TEST_F(BossTest, AnEnemyCloseToHomeIsChasedAndStruck) {
    auto* boss = SpawnBoss({0, 0, 0});
    // 9.7 - 2 = 7.7 from home, inside the inner limit but too far to be struck without walking up
    // to it.
    auto* foe = SpawnFoe({AngryLimit - 2, 0, 0});
    ASSERT_TRUE(world.RunUntil([&] { return foe->CurrentHealth() < foe->MaxHealth(); }, FramesFor(10)));
    EXPECT_TRUE(boss->IsAngryMode());
    // The 1.7 is the two bodies together, 1.2 + 0.5, since reach is measured between their edges.
    EXPECT_LT(glm::distance(boss->transform()->Position(), foe->transform()->Position()), 2.2f + 1.7f)
        << "strikes only within reach";
}

TEST_F(BossTest, AnEnemyInSightMakesTheBossStandAndThrowWhereItStood) {
    const glm::vec3 home(0, 0, 0);
    auto* boss = SpawnBoss(home);
    const glm::vec3 spot(12, 0, 0);
    ASSERT_GT(spot.x, AngryLimit);
    ASSERT_LT(spot.x, SightLimit);
    auto* foe = SpawnFoe(spot);

    Platform::Ref<Bullets::Bullet> rock;
    glm::vec3 foeAtThrow(0);
    // Keeps only the first rock while it is in flight, along with where the foe stood at that
    // moment. The reference turns false once the rock is destroyed, which the wait for its landing
    // relies on.
    boss->BulletCreated.Subscribe([&](Bullets::Bullet* b) {
        if (rock) return;
        rock = b;
        foeAtThrow = foe->transform()->Position();
    });
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(rock); }, FramesFor(5)));
    EXPECT_TRUE(boss->IsRangeMode());
    EXPECT_FALSE(boss->IsAngryMode());
    // Aimed by the boss once the rock is made, before its first frame.
    auto* rocket = dynamic_cast<Bullets::Rocket*>(rock.Get());
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->EndPoint(), foeAtThrow);
    EXPECT_FLOAT_EQ(rock->Range, boss->RockDamageRange());
    EXPECT_GT(rock->Range, 0);
    EXPECT_EQ(rock->TeamID, -1);

    // The foe steps aside (still in sight); another stands on the aimed spot.
    Move(foe, spot + glm::vec3(0, 0, 6));
    // The foe is now 6 units from the aimed spot and about 13.4 from home, still within 17.7, so
    // the boss goes on throwing. The newcomer on the spot takes the blast in its place.
    auto* bystander = SpawnFoe(spot, 2);
    ASSERT_TRUE(world.RunUntil([&] { return !rock; }, FramesFor(10))) << "the rock never landed";
    EXPECT_LT(bystander->CurrentHealth(), bystander->MaxHealth()) << "the blast hits the aimed spot";
    EXPECT_EQ(foe->CurrentHealth(), foe->MaxHealth()) << "the blast does not follow the foe";
    EXPECT_LT(glm::distance(boss->transform()->Position(), home), 0.1f) << "the boss stands while throwing";
    EXPECT_TRUE(boss->IsRangeMode());
}

TEST_F(BossTest, AfterThrowingTheAttackIntervalIsWhatItWas) {
    auto* boss = SpawnBoss({0, 0, 0});
    world.Frames(1);
    const float before = boss->AttackSpeedValue();
    ASSERT_GT(before, 0);
    auto* foe = SpawnFoe({13, 0, 0});
    ASSERT_TRUE(world.RunUntil([&] { return boss->IsRangeMode(); }, 10));
    // The coefficient of 0.5 slows the attack to 1 / (1 - 0.5) = 2 times the interval, through a
    // buff that must be gone again after range mode.
    EXPECT_FLOAT_EQ(boss->AttackSpeedValue(), before * 2);
    EXPECT_NE(boss->GetBuff<Buffs::AttackSpeedBuff>(), nullptr);

    // 40 units is far beyond the outer limit of 17.7, so nothing is left to throw at.
    Move(foe, {40, 0, 0});
    // Left only when the slowed interval allows the next throw.
    ASSERT_TRUE(world.RunUntil([&] { return !boss->IsRangeMode(); }, FramesFor(2 * before + 1)));
    EXPECT_FLOAT_EQ(boss->AttackSpeedValue(), before);
    EXPECT_EQ(boss->GetBuff<Buffs::AttackSpeedBuff>(), nullptr);
    EXPECT_TRUE(boss->ActiveBuffs().empty());
}

TEST_F(BossTest, ADeadTargetEndsThrowingAndTheBossTurnsToTheNext) {
    auto* boss = SpawnBoss({0, 0, 0});
    auto* foe = SpawnFoe({13, 0, 0});
    foe->destroyOnDeath = false; // lies there like a fallen champion
    ASSERT_TRUE(world.RunUntil([&] { return boss->IsRangeMode(); }, 10));
    // The dead foe keeps its place within sight, so distance alone gives the boss no reason to
    // stop. It has to notice the death.
    foe->Die(2);
    ASSERT_TRUE(world.RunUntil([&] { return !boss->IsRangeMode(); }, FramesFor(5))) << "stuck on a dead target";
    auto* next = SpawnFoe({0, 0, 14}, 3);
    ASSERT_TRUE(world.RunUntil([&] { return boss->IsRangeMode() && boss->EnemyTarget() == next; }, FramesFor(5)));
}

struct ThrowCadenceCase {
    float coefficient;
    // Equals 1 / (1 - coefficient): 0.5 gives 2, 0.2 gives 1 / 0.8 = 1.25, and 0 leaves the
    // interval as it is.
    float intervalFactor; // of the configured attack interval
};

class BossThrowCadence : public BossTest, public ::testing::WithParamInterface<ThrowCadenceCase> {};

TEST_P(BossThrowCadence, ThrowsComeAtTheSlowedInterval) {
    auto* boss = SpawnBoss({0, 0, 0}, GetParam().coefficient);
    // At 14 the foe is between the limits of 9.7 and 17.7, and its huge health lets it live
    // through three throws.
    SpawnFoe({14, 0, 0}, 1, 1e6f);
    std::vector<int> throwFrames;
    int frame = 0;
    boss->BulletCreated.Subscribe([&](Bullets::Bullet*) { throwFrames.push_back(frame); });
    const float base = boss->Config()->AttackSpeed();
    const float expected = base * GetParam().intervalFactor;
    // Stops at the third throw or after three slowed intervals and a second, so a boss that never
    // throws fails the count below instead of hanging the test.
    for (; frame < FramesFor(3 * expected + 1) && throwFrames.size() < 3; ++frame) world.Frames(1);
    ASSERT_EQ(throwFrames.size(), 3u);
    // Only the gaps between throws are compared, since the first one also holds the time to notice
    // the foe.
    for (size_t i = 1; i < throwFrames.size(); ++i)
        EXPECT_NEAR((throwFrames[i] - throwFrames[i - 1]) * Step(), expected, 2 * Step()) << "throw " << i;
}

INSTANTIATE_TEST_SUITE_P(Coefficients, BossThrowCadence,
                         ::testing::Values(ThrowCadenceCase{0.5f, 2.0f}, ThrowCadenceCase{0.2f, 1.25f},
                                           ThrowCadenceCase{0.0f, 1.0f}));

TEST_F(BossTest, BossesNeverHurtEachOther) {
    // Two side by side far from a third: neighbours are not enemies.
    auto* thrower = SpawnBoss({0, 0, 0});
    auto* first = SpawnBoss({14, 0, 0});
    auto* second = SpawnBoss({14, 0, 3.2f});
    world.Frames(FramesFor(1));
    for (auto* boss : {thrower, first, second}) EXPECT_FALSE(boss->IsAngryMode() || boss->IsRangeMode());

    // A foe between the pair: both strike it, and the thrower's rocks land
    // on it, with both bosses inside every blast and every strike's reach.
    auto* foe = SpawnFoe({14, 0, 1.6f}, 1, 1e6f);
    // The foe is 1.6 from each of the pair and about 14.1 from the thrower, so the two fight hand
    // to hand while the third throws.
    int rocks = 0;
    thrower->BulletCreated.Subscribe([&](Bullets::Bullet*) { ++rocks; });
    world.Frames(FramesFor(8));
    EXPECT_TRUE(first->IsAngryMode() && second->IsAngryMode());
    EXPECT_TRUE(thrower->IsRangeMode());
    EXPECT_GE(rocks, 2);
    EXPECT_LT(foe->CurrentHealth(), foe->MaxHealth());
    // The foe's loss of health shows that blows did land, so full health here means that the
    // bosses were spared, not missed.
    for (auto* boss : {thrower, first, second}) EXPECT_EQ(boss->CurrentHealth(), boss->MaxHealth());
}

struct RewardCase {
    const char* name;
    int killerTeam;
    bool battlerGiven;
};

class BossReward : public BossTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(BossReward, TheKillingTeamIsGivenTheBattlerAtOnce) {
    auto* boss = SpawnBoss({3, 0, -4});
    world.Frames(1);
    // The boss takes its team and its health during the first frame; before that there would be
    // nothing to kill.
    ASSERT_EQ(boss->TeamID(), -1);
    ASSERT_GT(boss->MaxHealth(), 0);
    const glm::vec3 at = boss->transform()->Position();
    Platform::Ref<Actor> ref(boss);
    ASSERT_TRUE(Battlers().empty());

    boss->DealDamage(boss->MaxHealth() * 10, GetParam().killerTeam, false);
    EXPECT_TRUE(boss->IsDead());
    // No frame has run since the blow, so the battler must have been made inside DealDamage
    // itself. Team 0 has no side to give it to and gets none.
    const auto battlers = Battlers();
    if (GetParam().battlerGiven) {
        ASSERT_EQ(battlers.size(), 1u);
        EXPECT_EQ(battlers[0]->TeamID(), GetParam().killerTeam);
        EXPECT_LT(glm::distance(battlers[0]->transform()->Position(), at), 0.5f);
    } else {
        EXPECT_TRUE(battlers.empty());
    }
    world.Frames(1);
    EXPECT_FALSE(ref) << "a dead boss is removed at once";
}

INSTANTIATE_TEST_SUITE_P(Killers, BossReward,
                         ::testing::Values(RewardCase{"Fog", 0, false}, RewardCase{"Champion", 3, true},
                                           RewardCase{"FirstChampion", 1, true}),
                         [](const ::testing::TestParamInfo<RewardCase>& p) { return std::string(p.param.name); });

TEST(BossBar, TheBossCarriesTheBossBarUntilItDies) {
    TestWorld world;
    world.Frames(2);
    auto* object = Platform::Instantiate("Actors/Bosses/Golem", glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* boss = object->GetComponent<BossMeleeActor>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->HealthBarInstance(), nullptr) << "no bar before the boss takes its team";
    // The bar comes with the team, which the boss takes in this frame. After its death one more
    // frame is enough for the bar to go with it.
    world.Frames(1);
    Platform::Ref<UI::HealthBar> bar(boss->HealthBarInstance());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->gameObject()->Name(), "HealthBarBoss");
    boss->DealDamage(boss->MaxHealth() * 10, 2, false);
    world.Frames(1);
    EXPECT_FALSE(bar);
}

TEST(BossData, TheShippedBossIsAMeleeBossWithItsRewardBattler) {
    TestWorld world(false);
    auto* bank = Actors::BossBank::Instance();
    ASSERT_NE(bank, nullptr);
    auto* golem = bank->GetItem(1);
    ASSERT_NE(golem, nullptr);
    EXPECT_EQ(golem->BattlerPrefab().path, "Actors/Battlers/BossSwordsman");
    EXPECT_EQ(golem->Prefab().path, "Actors/Bosses/Golem");
    // The parameters are held through a base type, so the cast also checks that the data names the
    // melee kind.
    auto* parameters = dynamic_cast<Actors::BossMeleeActorParameters*>(golem->AdditionalParameters());
    ASSERT_NE(parameters, nullptr);
    EXPECT_GT(parameters->DamageRange(), 0);
    EXPECT_GT(parameters->RockDamageRange(), 0);
}

TEST(BossData, BrokenBossValuesAreNamed) {
    TestWorld world(false);
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Each value is laid over the shipped golem. Sight 3 is less than the 8 units it guards, a
    // coefficient of 1 would make 1 / (1 - 1) endless, and negative values have no meaning as a
    // radius or a slowdown.
    const Case cases[] = {
        {"sightRadius", 3}, {"angryRadius", -1}, {"attackSpeedCoefficient", 1}, {"attackSpeedCoefficient", -0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        auto json = std::make_shared<nlohmann::json>(nlohmann::json{
            {"template", "Actors/Bosses/Golem"},
            {"set", nlohmann::json::array({{{"path", ""}, {"$type", "BossMeleeActor"}, {c.field, c.value}}})}});
        Platform::Template tpl("BrokenGolem", json);
        try {
            Platform::Instantiate(tpl);
            // Reached only when the broken value was accepted without an exception.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            // The error has to point to the field itself, so that whoever edits the data can find
            // it.
            EXPECT_NE(e.JsonPath().find(c.field), std::string::npos) << e.what();
        }
    }

    using Parameters = std::shared_ptr<Actors::AdditionalActorConfigParameters>;
    const nlohmann::json good = {{"$type", "BossMeleeActorParameters"}, {"damageRange", 2}, {"rockDamageRange", 3}};
    Parameters read;
    Platform::ReadContext ctx{"test"};
    Platform::JsonRead<Parameters>::Read(good, read, ctx, "");
    auto* boss = dynamic_cast<Actors::BossMeleeActorParameters*>(read.get());
    ASSERT_NE(boss, nullptr);
    // The good data leaves this field out, so 10 is the default and not a value that was read.
    EXPECT_EQ(boss->RockDropCooldown(), 10);
    for (const char* field : {"damageRange", "rockDamageRange", "rockDropCooldown"}) {
        nlohmann::json bad = good;
        // Works on a fresh copy, so a single field is wrong at a time. For rockDropCooldown this
        // adds the key, which the good data does not have.
        bad[field] = -1;
        EXPECT_THROW(Platform::JsonRead<Parameters>::Read(bad, read, ctx, ""), Platform::AssetError) << field;
    }
}

} // namespace
