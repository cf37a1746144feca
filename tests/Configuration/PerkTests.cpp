/*
 * Reads perk parameters and perk banks from JSON and checks the values, the buffs they build and
 * the texts they show. Two helpers wrap the JSON reader, so each test can hand over a literal and
 * get an object back. The bank tests share one valid perk: it is first read in full, then damaged
 * in one place per case to see which path the reader's error names.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../Buffs/BuffTestActor.h"
#include "Buffs/AttackSpeedBuff.h"
#include "Buffs/BerserkBuff.h"
#include "Buffs/DamageAbsorptionBuff.h"
#include "Buffs/DamageBuff.h"
#include "Buffs/MaxHealthBuff.h"
#include "Buffs/MovementSpeedBuff.h"
#include "Buffs/RevengeDamageBuff.h"
#include "Configuration/ArmorPerkParameters.h"
#include "Configuration/PerkBank.h"
#include "Configuration/RevengePerkParameters.h"
#include "Platform/AssetError.h"
#include "TestWorld.h"

using namespace Vorad;
using namespace Vorad::Configuration;

namespace {

// The result is held through the base type; the "$type" field in the JSON decides which concrete
// class is made.
std::shared_ptr<PerkParameters> ReadParameters(const nlohmann::json& j) {
    std::shared_ptr<PerkParameters> out;
    Platform::ReadContext ctx{"test"};
    Platform::JsonRead<std::shared_ptr<PerkParameters>>::Read(j, out, ctx, "");
    return out;
}

// Broken input leaves through a thrown AssetError, so no half-read bank reaches the caller.
PerkBank ReadBank(const nlohmann::json& j) {
    PerkBank bank;
    Platform::ReadContext ctx{"test"};
    Platform::JsonRead<PerkBank>::Read(j, bank, ctx, "");
    return bank;
}

// Every parameter kind builds its own buff kind with its values copied in.
TEST(PerkParametersTest, EachKindBuildsItsBuffWithItsValues) {
    struct Case {
        const char* type;
        std::function<float(Buffs::Buff*)> coefficientOf; // NaN when the kind is wrong
    };
    // NaN equals nothing, not even itself, so a buff of the wrong kind fails the float comparison
    // below without a check of its own.
    const float wrong = std::nanf("");
    const std::vector<Case> cases = {
        {"ArmorPerkParameters",
         [wrong](Buffs::Buff* b) {
             auto* t = dynamic_cast<Buffs::DamageAbsorptionBuff*>(b);
             return t ? t->absorptionCoefficient : wrong;
         }},
        {"AttackSpeedPerkParameters",
         [wrong](Buffs::Buff* b) {
             auto* t = dynamic_cast<Buffs::AttackSpeedBuff*>(b);
             return t ? t->attackSpeedCoefficient : wrong;
         }},
        {"BerserkPerkParameters",
         [wrong](Buffs::Buff* b) {
             auto* t = dynamic_cast<Buffs::BerserkBuff*>(b);
             return t ? t->coefficient : wrong;
         }},
        {"DamagePerkParameters",
         [wrong](Buffs::Buff* b) {
             auto* t = dynamic_cast<Buffs::DamageBuff*>(b);
             return t ? t->damageCoefficient : wrong;
         }},
        {"MaxHealthPerkParameters",
         [wrong](Buffs::Buff* b) {
             auto* t = dynamic_cast<Buffs::MaxHealthBuff*>(b);
             return t ? t->healthCoefficient : wrong;
         }},
        {"MovementSpeedPerkParameters",
         [wrong](Buffs::Buff* b) {
             auto* t = dynamic_cast<Buffs::MovementSpeedBuff*>(b);
             return t ? t->movementSpeedCoefficient : wrong;
         }},
    };
    for (const auto& c : cases) {
        // Adds the kind to each failure message, since all the cases share the same lines.
        SCOPED_TRACE(c.type);
        auto parameters = ReadParameters({{"$type", c.type}, {"coefficient", 0.35}});
        ASSERT_NE(parameters, nullptr);
        // Both buffs are kept alive together; otherwise the second could be given the first one's
        // freed address and the comparison would mean nothing.
        auto first = parameters->GetBuff();
        auto second = parameters->GetBuff();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second) << "a fresh buff on every call";
        EXPECT_FLOAT_EQ(c.coefficientOf(first.get()), 0.35f);
        // The text is a whole percentage without a sign: 0.35 becomes "35".
        EXPECT_EQ(parameters->FormattedParameters(), std::vector<std::string>{"35"});
    }
}

TEST(PerkParametersTest, RevengeBuildsItsBurstBuffAndFormatsThreeValues) {
    auto parameters = ReadParameters({{"$type", "RevengePerkParameters"},
                                      {"damageCoefficient", 0.3},
                                      {"attackSpeedCoefficient", 0.125},
                                      {"duration", 2.5}});
    auto buff = std::dynamic_pointer_cast<Buffs::RevengeDamageBuff>(parameters->GetBuff());
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(buff->damageCoefficient, 0.3f);
    EXPECT_FLOAT_EQ(buff->attackSpeedCoefficient, 0.125f);
    EXPECT_FLOAT_EQ(buff->duration, 2.5f);
    // The two coefficients are percentages, and 12.5 goes to the even 12. The duration is shown in
    // its own unit, neither scaled nor rounded.
    EXPECT_EQ(parameters->FormattedParameters(), (std::vector<std::string>{"30", "12", "2.5"}));
}

TEST(PerkParametersTest, PercentagesRoundHalvesToEvenAndDurationsKeepTheirDot) {
    ArmorPerkParameters armor;
    // 12.5 and 37.5 both lie on a half and go to the even neighbours 12 and 38, so the first goes
    // down and the second up. Always rounding up would give 13 for the first.
    const std::vector<std::pair<float, std::string>> cases = {{0.125f, "12"}, {0.375f, "38"}, {0.0f, "0"},
                                                              {1.0f, "100"},  {0.155f, "16"}, {2.5f, "250"}};
    for (auto& [value, text] : cases) {
        armor.coefficient = value;
        EXPECT_EQ(armor.FormattedParameters(), std::vector<std::string>{text}) << value;
    }
    // A comma locale, where the system has one, must not reach the text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null for a locale the system lacks, so the loop stops at the first one
    // that exists. With none of them, the checks run under the locale already set.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    RevengePerkParameters revenge;
    revenge.duration = 2.5f;
    EXPECT_EQ(revenge.FormattedParameters().at(2), "2.5");
    revenge.duration = 3.0f;
    // A whole number of seconds has no decimal part at all.
    EXPECT_EQ(revenge.FormattedParameters().at(2), "3");
    // The locale belongs to the whole process and would leak into later tests. The checks above
    // are EXPECTs, which do not leave the test on failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(PerkParametersTest, ABuffKeepsTheValuesOfWhenItWasMade) {
    TestWorld world;
    auto unit = BuffTests::MakeUnit();
    ArmorPerkParameters armor;
    armor.coefficient = 0.5f;
    auto first = armor.GetBuff();
    // Changed after the first buff was made and before the second, so a buff that looked its value
    // up later would show here.
    armor.coefficient = 1.0f;
    auto second = armor.GetBuff();
    unit.actor->AddBuff(first);
    unit.actor->AddBuff(second);
    // 1 + 0.5 + 1.0 = 2.5. Had the first buff followed the change, the sum would be 3.
    EXPECT_FLOAT_EQ(unit.actor->ArmorValue(), 2.5f);
    first->Stop();
    EXPECT_FLOAT_EQ(unit.actor->ArmorValue(), 2.0f) << "the two buffs are independent";
}

// Returned by value, so a case can damage its copy without touching the next one's. Nested brace
// pairs with string keys become JSON objects, which is why the lists are spelled out with array().
nlohmann::json ValidPerk() {
    return {{"id", 4},
            {"isEnabled", true},
            {"perkName", "perk_x_name"},
            {"description", "perk_x_description"},
            {"weight", 3},
            {"numberOfDropsPerGame", 2},
            {"perkConditions", nlohmann::json::array({{{"type", "NotSelectedHero"}, {"hero", 2}}})},
            {"perkParameters", {{"$type", "DamagePerkParameters"}, {"coefficient", 0.2}}}};
}

TEST(PerkConfigTest, AValidPerkReadsEveryField) {
    auto bank = ReadBank({{"items", nlohmann::json::array({ValidPerk()})}});
    ASSERT_EQ(bank.Items().size(), 1u);
    // Looked up by id: the perk with id 4 is the bank's single entry, at index 0.
    PerkConfig* perk = bank.GetItem(4);
    ASSERT_NE(perk, nullptr);
    EXPECT_TRUE(perk->IsEnabled());
    EXPECT_EQ(perk->PerkName(), "perk_x_name");
    EXPECT_EQ(perk->Description(), "perk_x_description");
    EXPECT_EQ(perk->Weight(), 3);
    EXPECT_EQ(perk->NumberOfDropsPerGame(), 2);
    ASSERT_EQ(perk->PerkConditions().size(), 1u);
    EXPECT_EQ(perk->PerkConditions()[0].Type(), EPerkConditionType::NotSelectedHero);
    EXPECT_EQ(perk->PerkConditions()[0].HeroID().ID(), 2);
    EXPECT_TRUE(perk->PerkConditions()[0].isHeroCondition());
    // The temporary buff lives until the end of this statement, so the cast pointer must not be
    // kept.
    EXPECT_NE(dynamic_cast<const Buffs::DamageBuff*>(perk->GetPerkParameters()->GetBuff().get()), nullptr);
}

TEST(PerkConfigTest, BrokenPerksAreReportedWithTheirPlace) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* path;
    };
    // Each path leads from the root through the list index to the culprit. A missing hero or
    // parameter block is reported under its own key, but a missing "$type" is reported at the
    // object that lacks it, while an unknown one is reported at "$type" itself.
    const std::vector<Case> cases = {
        {"id 0 is no perk", [](auto& p) { p["id"] = 0; }, "/items/0/id"},
        {"no parameters", [](auto& p) { p.erase("perkParameters"); }, "/items/0/perkParameters"},
        {"parameters of no kind", [](auto& p) { p["perkParameters"]["$type"] = "SpeedPerk"; },
         "/items/0/perkParameters/$type"},
        {"parameters without a kind", [](auto& p) { p["perkParameters"].erase("$type"); }, "/items/0/perkParameters"},
        {"a negative weight", [](auto& p) { p["weight"] = -1; }, "/items/0/weight"},
        {"a negative drop limit", [](auto& p) { p["numberOfDropsPerGame"] = -2; }, "/items/0/numberOfDropsPerGame"},
        {"a negative coefficient", [](auto& p) { p["perkParameters"]["coefficient"] = -0.5; },
         "/items/0/perkParameters/coefficient"},
        {"a condition of no kind", [](auto& p) { p["perkConditions"][0]["type"] = 7; },
         "/items/0/perkConditions/0/type"},
        {"a hero condition naming no hero", [](auto& p) { p["perkConditions"][0].erase("hero"); },
         "/items/0/perkConditions/0/hero"},
        {"a burst of no length",
         [](auto& p) {
             // The whole block is replaced, with valid coefficients, so that the duration of 0 is
             // the one thing wrong.
             p["perkParameters"] = {{"$type", "RevengePerkParameters"},
                                    {"damageCoefficient", 0.2},
                                    {"attackSpeedCoefficient", 0.2},
                                    {"duration", 0}};
         },
         "/items/0/perkParameters/duration"},
        {"a misspelt field", [](auto& p) { p["wieght"] = 2; }, "/items/0/wieght"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json perk = ValidPerk();
        c.breakIt(perk);
        try {
            ReadBank({{"items", nlohmann::json::array({perk})}});
            // Reached only if the reader did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            // Comparing the path proves that the intended fault was found and not some other one
            // in the same perk.
            EXPECT_EQ(e.JsonPath(), c.path) << e.what();
        }
    }
}

} // namespace
