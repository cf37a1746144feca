/*
 * Tests the upgrades of heroes, paid with improvement points, and of battlers, paid with soft
 * coins. A table pairs each upgrade operation with the multiplier it should move, and the two main
 * tests walk it row by row on one record, so earlier upgrades stay in place and any stray change
 * shows up. Other tests cover refused upgrades, spending the exact balance, saving and the
 * validation of upgrade parameters. The prices and steps set by the fixture must agree with the
 * table and with the amounts the tests hand out.
 */
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "EventBus.h"
#include "Heroes/BattlerData.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroData.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/AssetError.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "UpgradeMultipliers.h"
#include "UpgradeParameters.h"

using namespace Vorad;
using Vorad::Heroes::BattlersHelper;
using Vorad::Heroes::HeroesHelper;
using Vorad::Progress::CurrencyTypeExtensions;
using Vorad::Progress::ECurrencyType;

namespace {

// The hero that the tests upgrade without unlocking it first.
constexpr int kStart = 3;
constexpr int kBattler = 7;

// One upgrade operation and the multiplier it must move.
struct Statistic {
    const char* name;
    void (*champion)(int);
    void (*battler)(int);
    // A pointer to a member function, so one row can read the multiplier from a hero's upgrades as
    // well as from a battler's.
    float (UpgradeMultipliers::*multiplier)() const;
    float step;
};

// Distinct steps, so a mix-up of fields shows; damage first: two of its upgrades give 1.2 with health still 1.
const Statistic kStatistics[] = {
    {"damage", &HeroesHelper::UpgradeDamage, &BattlersHelper::UpgradeDamage, &UpgradeMultipliers::DamageMultiplier,
     0.1f},
    {"health", &HeroesHelper::UpgradeHealth, &BattlersHelper::UpgradeHealth, &UpgradeMultipliers::HealthMultiplier,
     0.2f},
    {"armor", &HeroesHelper::UpgradeArmor, &BattlersHelper::UpgradeArmor, &UpgradeMultipliers::ArmorMultiplier, 0.3f},
    {"attack speed", &HeroesHelper::UpgradeAttackSpeed, &BattlersHelper::UpgradeAttackSpeed,
     &UpgradeMultipliers::AttackSpeedMultiplier, 0.05f},
};

class Upgrades : public EconomyFixture {
protected:
    // A battler upgrade costs 10 coins and a champion upgrade 2 points. The steps are passed as
    // damage, armor, health and attack speed, which is not the row order of kStatistics.
    Upgrades() { UseUpgrades(10, 2, 0.1f, 0.3f, 0.2f, 0.05f); }
    // Dereferences the look-up directly, so it relies on the hero having data.
    static Heroes::HeroData& Hero() { return *HeroesHelper::GetHeroData(kStart); }
    static void GivePoints(int points) { Record().HeroesData().AddImprovementPoints(kStart, points); }
    // Statistics up to and including `last` were upgraded `times` times each, the rest never.
    static void ExpectUpgradedUpTo(const UpgradeMultipliers& m, size_t last, int times) {
        // With last = 1 and times = 2, damage must be 1.2 and health 1.4, while armor and attack
        // speed stay at 1.
        for (size_t i = 0; i < std::size(kStatistics); ++i) {
            const Statistic& s = kStatistics[i];
            EXPECT_FLOAT_EQ((m.*s.multiplier)(), i <= last ? 1.0f + static_cast<float>(times) * s.step : 1.0f)
                << s.name;
        }
    }
};

TEST_F(Upgrades, EachChampionUpgradeSpendsPointsAndMovesOnlyItsMultiplier) {
    for (size_t i = 0; i < std::size(kStatistics); ++i) {
        const Statistic& s = kStatistics[i];
        SCOPED_TRACE(s.name);
        // Covers exactly two upgrades at 2 points each, so any other price would leave points over
        // or block the second upgrade.
        GivePoints(4);
        // Created anew for each row, so the list holds only the events of this row's two upgrades.
        Raised<int> changed(EventBus::HeroDataChanged);
        s.champion(kStart);
        s.champion(kStart);
        ExpectUpgradedUpTo(Hero().ChampionUpgradesData, i, 2);
        EXPECT_EQ(HeroesHelper::GetCountImprovementPoints(kStart), 0) << "exactly the cost twice";
        EXPECT_EQ(changed.args, (std::vector<int>{kStart, kStart}));
        // A champion upgrade must not leak into the hero's separate warrior upgrades.
        EXPECT_FLOAT_EQ(Hero().WarriorUpgradesData.DamageMultiplier(), 1.0f);
    }
}

TEST_F(Upgrades, TooFewPointsOrALockedHeroChangeNothing) {
    // One point short of the price of 2.
    GivePoints(1);
    Raised<int> changed(EventBus::HeroDataChanged);
    EXPECT_FALSE(HeroesHelper::IsHavePointsForUpgrade(kStart));
    HeroesHelper::UpgradeDamage(kStart);
    EXPECT_EQ(HeroesHelper::GetCountImprovementPoints(kStart), 1);
    EXPECT_FLOAT_EQ(Hero().ChampionUpgradesData.DamageMultiplier(), 1.0f);

    // With the champion price at 0, missing points can no longer be the reason for a refusal,
    // which leaves only the lock on hero 1.
    UseUpgrades(10, 0, 0.1f, 0.3f, 0.2f, 0.05f);
    EXPECT_FALSE(HeroesHelper::IsHavePointsForUpgrade(1)) << "even when upgrades are free";
    HeroesHelper::UpgradeHealth(1);
    EXPECT_FALSE(HeroesHelper::IsUnlocked(1));
    // The recorder has been listening since the first attempt, so this covers both refusals.
    EXPECT_TRUE(changed.args.empty());
}

TEST_F(Upgrades, ChampionUpgradesAreSaved) {
    GivePoints(2);
    HeroesHelper::UpgradeArmor(kStart);
    // Parsed again from the stored text, so a change that exists only in memory would not pass.
    const auto reloaded =
        Progress::PlayerProgress::FromJson(Platform::Preferences::GetString(Progress::PlayerProgress::PrefsKey));
    const Heroes::HeroData* hero = reloaded->HeroesData().GetHeroData(kStart);
    EXPECT_FLOAT_EQ(hero->ChampionUpgradesData.ArmorMultiplier(), 1.3f);
    EXPECT_EQ(hero->ImprovementPoints, 0);
}

TEST_F(Upgrades, EachBattlerUpgradeSpendsCoinsAndRaisesOneEventOfEachKind) {
    // Pays for four upgrades at 10 coins each. The 3 left over show that the price is taken and
    // not the whole balance.
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 4 * 10 + 3);
    for (size_t i = 0; i < std::size(kStatistics); ++i) {
        const Statistic& s = kStatistics[i];
        SCOPED_TRACE(s.name);
        const int before = CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft);
        Raised<int> changed(EventBus::BattlerDataChanged);
        Raised<ECurrencyType> coins(EventBus::CurrencyAmountChanged);
        s.battler(kBattler);
        EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), before - 10);
        // After the third row damage is 1.1, health 1.2 and armor 1.3, with attack speed still at
        // 1.
        ExpectUpgradedUpTo(BattlersHelper::GetBattlerData(kBattler).BattlerUpgradesData, i, 1);
        EXPECT_EQ(changed.args, std::vector<int>{kBattler});
        EXPECT_EQ(coins.args, std::vector<ECurrencyType>{ECurrencyType::Soft});
    }
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 3);
    const auto reloaded =
        Progress::PlayerProgress::FromJson(Platform::Preferences::GetString(Progress::PlayerProgress::PrefsKey));
    // Attack speed is the last row, so finding it in the stored text shows that the final upgrade
    // was saved too.
    EXPECT_FLOAT_EQ(reloaded->BattlersData().GetBattlerData(kBattler).BattlerUpgradesData.AttackSpeedMultiplier(),
                    1.05f)
        << "saved";
}

TEST_F(Upgrades, TheWholeBalanceCanBeSpentOnOneUpgrade) {
    // Exactly the price, so the check for enough coins must accept equality.
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 10);
    BattlersHelper::UpgradeDamage(kBattler);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 0);
    EXPECT_FLOAT_EQ(BattlersHelper::GetBattlerData(kBattler).BattlerUpgradesData.DamageMultiplier(), 1.1f);
}

TEST_F(Upgrades, TooFewCoinsChangeNothingAndNoCoinsCreateNoRecord) {
    Raised<int> changed(EventBus::BattlerDataChanged);
    BattlersHelper::UpgradeHealth(kBattler);
    // The list is inspected directly, because looking the battler up could itself add a record.
    EXPECT_TRUE(Record().BattlersData().BattlerDatas().empty()) << "stopped before the look-up";
    EXPECT_FALSE(Saved());

    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 5);
    // Created after the coins are added, so that the event of that deposit is not counted.
    Raised<ECurrencyType> coins(EventBus::CurrencyAmountChanged);
    BattlersHelper::UpgradeHealth(kBattler);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 5);
    EXPECT_FLOAT_EQ(BattlersHelper::GetBattlerData(kBattler).BattlerUpgradesData.HealthMultiplier(), 1.0f);
    EXPECT_TRUE(changed.args.empty());
    EXPECT_TRUE(coins.args.empty());
}

TEST_F(Upgrades, NegativePricesAndStepsAreRefused) {
    for (const char* field : {"battlerUpgradeCost", "championUpgradeCost", "damageUpgradeStep", "armorUpgradeStep",
                              "healthUpgradeStep", "attackSpeedUpgradeStep"}) {
        SCOPED_TRACE(field);
        // All fields start out valid and just one is made negative, so the reported path can only
        // come from that field.
        nlohmann::json j = {{"battlerUpgradeCost", 1}, {"championUpgradeCost", 1}, {"damageUpgradeStep", 0.1},
                            {"armorUpgradeStep", 0.1}, {"healthUpgradeStep", 0.1}, {"attackSpeedUpgradeStep", 0.1}};
        j[field] = -1;
        UpgradeParameters p;
        Platform::ReadContext ctx{"upgrades.json"};
        try {
            Platform::JsonRead<UpgradeParameters>::Read(j, p, ctx, "");
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.JsonPath(), std::string("/") + field);
        }
    }
}

} // namespace
