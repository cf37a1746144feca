/*
 * Checks how champion and battler statistics follow from a configured base and the player's
 * upgrade multipliers. The fixture swaps both banks for small ones holding champion 3 and battler
 * 7, so the expected values can be worked out by hand, and tests change upgrades through the hero
 * and battler data that the helper reads. The last test does without the fixture and checks the
 * shipped catalogues.
 */
#include <gtest/gtest.h>

#include "Actors/BattlerBank.h"
#include "Actors/ChampionBank.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroConfig.h"
#include "Heroes/HeroData.h"
#include "Heroes/HeroesHelper.h"
#include "Progress/PlayerProgress.h"
#include "SpecsHelper.h"
#include "TestWorld.h"

using namespace Vorad;

namespace {

class Specs : public ::testing::Test {
protected:
    // The world is constructed first and the banks are set afterwards, so the small banks are the
    // ones in place whatever start-up has loaded.
    Specs() : world(false) {
        auto champions = std::make_shared<Actors::ChampionBank>();
        auto champion = std::make_shared<Actors::ChampionConfig>();
        champion->id = 3;
        champion->damage = 40;
        champion->health = 500;
        champion->attackSpeed = 1;
        champion->armor = 2;
        champions->items.push_back(champion);
        Actors::ChampionBank::SetInstance(champions);

        auto battlers = std::make_shared<Actors::BattlerBank>();
        auto battler = std::make_shared<Actors::EnemyActorConfig>();
        battler->id = 7;
        battler->damage = 10;
        battler->health = 100;
        battler->attackSpeed = 1.5f;
        battler->armor = 1;
        battlers->items.push_back(battler);
        Actors::BattlerBank::SetInstance(battlers);
    }
    TestWorld world;
};

// One expected result: upgraded is the full value and added is its difference from the base, for
// example 60 and 20 for a base damage of 40.
struct Row {
    ESpecType spec;
    float upgraded;
    float added;
};

TEST_F(Specs, AtMultipliersOfOneEveryValueIsTheBase) {
    const Row champion[] = {{ESpecType::Damage, 40, 0},
                            {ESpecType::MaxHealth, 500, 0},
                            {ESpecType::AttackSpeed, 1, 0},
                            {ESpecType::Armor, 2, 0}};
    for (auto& r : champion) {
        EXPECT_FLOAT_EQ(SpecsHelper::CalculateSpecs(3, r.spec, EActorType::Champion), r.upgraded);
        EXPECT_FLOAT_EQ(SpecsHelper::GetAdditionalSpecs(3, r.spec, EActorType::Champion), r.added);
    }
    EXPECT_FLOAT_EQ(SpecsHelper::CalculateSpecs(7, ESpecType::AttackSpeed, EActorType::Battler), 1.5f);
}

TEST_F(Specs, UpgradesMultiplyAndTheAttackIntervalShrinks) {
    // A reference into the live hero data, so the multipliers set below are seen by the helper at
    // once. Health is left alone, which is why its row stays at 500 with nothing added.
    auto& hero = Heroes::HeroesHelper::GetHeroData(3)->ChampionUpgradesData;
    hero.attackSpeedMultiplier = 1.25f;
    hero.damageMultiplier = 1.5f;
    hero.armorMultiplier = 1.1f;
    const Row champion[] = {{ESpecType::Damage, 60, 20},
                            {ESpecType::MaxHealth, 500, 0},
                            {ESpecType::AttackSpeed, 0.8f, -0.2f},
                            {ESpecType::Armor, 2.2f, 0.2f}};
    for (auto& r : champion) {
        SCOPED_TRACE(static_cast<int>(r.spec));
        EXPECT_NEAR(SpecsHelper::CalculateSpecs(3, r.spec, EActorType::Champion), r.upgraded, 1e-5);
        // A tolerance is needed because 2.2 - 2 in floats is not exactly 0.2.
        EXPECT_NEAR(SpecsHelper::GetAdditionalSpecs(3, r.spec, EActorType::Champion), r.added, 1e-5);
    }
    // A battler kind's upgrades are its own, not the hero's.
    Heroes::BattlersHelper::GetBattlerData(7).BattlerUpgradesData.healthMultiplier = 1.2f;
    EXPECT_FLOAT_EQ(SpecsHelper::CalculateSpecs(7, ESpecType::MaxHealth, EActorType::Battler), 120);
    EXPECT_FLOAT_EQ(SpecsHelper::CalculateSpecs(7, ESpecType::Damage, EActorType::Battler), 10);
}

TEST_F(Specs, UnknownStatisticsAndMissingConfigurationsGiveZero) {
    EXPECT_EQ(SpecsHelper::CalculateSpecs(3, static_cast<ESpecType>(9), EActorType::Champion), 0);
    EXPECT_EQ(SpecsHelper::GetAdditionalSpecs(3, static_cast<ESpecType>(-1), EActorType::Champion), 0);
    EXPECT_EQ(SpecsHelper::CalculateSpecs(42, ESpecType::Damage, EActorType::Battler), 0);
    // Id 3 does exist as a champion, so the zero here is down to the actor type.
    EXPECT_EQ(SpecsHelper::CalculateSpecs(3, ESpecType::Damage, EActorType::Boss), 0);
    // A locked hero has a configuration but no upgrades.
    auto champions = std::make_shared<Actors::ChampionBank>(*Actors::ChampionBank::Instance());
    // The configuration is copied too, because the copied bank shares its items by pointer;
    // changing the id in place would renumber champion 3 as well.
    auto other = std::make_shared<Actors::ChampionConfig>(*champions->items[0]);
    other->id = 2;
    champions->items.push_back(other);
    Actors::ChampionBank::SetInstance(champions);
    EXPECT_FALSE(Heroes::HeroesHelper::IsUnlocked(2));
    // With no upgrade data to apply, the copied base of 40 comes through unchanged.
    EXPECT_FLOAT_EQ(SpecsHelper::CalculateSpecs(2, ESpecType::Damage, EActorType::Champion), 40);
}

TEST(ShippedCatalogues, EveryHeroPlaysAsTheChampionWithItsId) {
    TestWorld world(false);
    auto* heroes = Heroes::HeroesHelper::GetHero(3);
    ASSERT_NE(heroes, nullptr);
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(Heroes::HeroesHelper::GetPlayerConfig(id), nullptr);
        EXPECT_EQ(Heroes::HeroesHelper::GetPlayerActorID(id), id);
        // A round trip: from the hero to its actor id and back to a hero, which must be the same
        // one. Two heroes sharing an actor would fail here.
        EXPECT_EQ(Heroes::HeroesHelper::GetHero(Heroes::HeroesHelper::GetHero(id)->PlayerActorID())->ID(), id);
        EXPECT_GT(Heroes::HeroesHelper::GetDamage(id), 0);
    }
    EXPECT_GE(Actors::BattlerBank::Instance()->Items().size(), 5u);
}

} // namespace
