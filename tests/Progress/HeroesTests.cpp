/*
 * Checks how hero levels are derived from a single experience number and a table of thresholds,
 * and how heroes and battlers enter the player's record. The level tests replace the shipped table
 * with a small one of 0, 100, 300 and 600 experience, so that their numbers can be worked out by
 * hand. The collection tests use the shipped assets. Changes go through the helpers, and the tests
 * then look at the record, at the events raised and at whether anything was saved.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "EventBus.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroBank.h"
#include "Heroes/HeroData.h"
#include "Heroes/HeroID.h"
#include "Heroes/HeroesHelper.h"
#include "HeroesParameters.h"
#include "Platform/AssetError.h"

using namespace Vorad;
using Vorad::Heroes::BattlersHelper;
using Vorad::Heroes::HeroesHelper;

namespace {

constexpr int kStart = 3; // the starting hero

class HeroesLevels : public EconomyFixture {
protected:
    // Runs after the base has built its world, so the small table replaces the one that came with
    // the shipped assets.
    HeroesLevels() { UseSmallLevels(); }
    // Writes to the record directly. AddExperience ignores amounts of zero or less, so it could
    // not take the hero back to a lower total between cases.
    static void SetExperience(int experience) { Record().HeroesData().SetExperience(kStart, experience); }
};

TEST_F(HeroesLevels, WalkTheTableFromExperience) {
    struct Case {
        int experience;
        int level;
        int toNext;
        int onLevel;
        int width;
        float normalised;
    };
    // Reaching a threshold already counts as the new level. With 250 experience the hero is on
    // level 2, which runs from 100 to 300: 50 are missing, 150 are gained, the width is 200 and
    // the share is 150 / 200 = 0.75. On the last level the width is 0, so the share is fixed at 1
    // instead of being divided, while the surplus is still counted: 5000 - 600 = 4400.
    const Case cases[] = {
        {0, 1, 100, 0, 100, 0.0f},     {99, 1, 1, 99, 100, 0.99f},    {100, 2, 200, 0, 200, 0.0f},
        {200, 2, 100, 100, 200, 0.5f}, {250, 2, 50, 150, 200, 0.75f}, {599, 3, 1, 299, 300, 299.0f / 300},
        {600, 4, 0, 0, 0, 1.0f},       {5000, 4, 0, 4400, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("experience " + std::to_string(c.experience));
        SetExperience(c.experience);
        EXPECT_EQ(HeroesHelper::GetCurrentLevel(kStart), c.level);
        EXPECT_EQ(HeroesHelper::IsMaxLevel(kStart), c.level == 4);
        EXPECT_EQ(HeroesHelper::GetExperienceToNextLevel(kStart), c.toNext);
        EXPECT_EQ(HeroesHelper::GetExperienceOnCurrentLevel(kStart), c.onLevel);
        EXPECT_EQ(HeroesHelper::GetMaxExperienceOnCurrentLevel(kStart), c.width);
        EXPECT_FLOAT_EQ(HeroesHelper::GetNormalizeCurrentExperience(kStart), c.normalised);
    }
    EXPECT_EQ(HeroesHelper::GetMaxLevel(kStart), 4);
}

TEST_F(HeroesLevels, LevelThresholdsAndPointsOutsideTheTableAreClamped) {
    EXPECT_EQ(HeroesHelper::GetExprerienceForLevel(1), 0);
    EXPECT_EQ(HeroesHelper::GetExprerienceForLevel(3), 300);
    EXPECT_EQ(HeroesHelper::GetExprerienceForLevel(4), 600);
    EXPECT_EQ(HeroesHelper::GetExprerienceForLevel(9), 600) << "beyond the table reads the last row";
    EXPECT_EQ(HeroesHelper::GetExprerienceForLevel(0), 0);
    EXPECT_EQ(HeroesHelper::GetExprerienceForLevel(-2), 0);
    // Points do not follow the thresholds beyond the table: level 5 gives 0 points, not the 3 of
    // the last row.
    EXPECT_EQ(HeroesHelper::GetCountPointsForLevel(3), 2);
    EXPECT_EQ(HeroesHelper::GetCountPointsForLevel(0), 0);
    EXPECT_EQ(HeroesHelper::GetCountPointsForLevel(5), 0);
}

TEST_F(HeroesLevels, TablesOfNoneOrOneRowAreAtTheirMaximumAtOnce) {
    for (int rows : {0, 1}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        // The single row carries 5 points, but none of the checks below depends on them.
        UseLevels(rows == 0 ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{0, 5}});
        SetExperience(40);
        // The level equals the number of rows here, so an empty table gives level 0, a value that
        // does not occur with a filled one.
        EXPECT_EQ(HeroesHelper::GetCurrentLevel(kStart), rows);
        EXPECT_TRUE(HeroesHelper::IsMaxLevel(kStart));
        // With no further threshold to reach, none of the offered 100 is accepted.
        EXPECT_EQ(HeroesHelper::CalculateExperience(kStart, 100), 0);
        EXPECT_EQ(HeroesHelper::GetExperienceToNextLevel(kStart), 0);
        EXPECT_FLOAT_EQ(HeroesHelper::GetNormalizeCurrentExperience(kStart), 1.0f);
    }
}

TEST_F(HeroesLevels, CalculateExperienceStopsAtTheLastThreshold) {
    struct Case {
        int experience, offer, allowed;
    };
    // The allowed part is what is missing to 600, or the whole offer if that is smaller: at 550 an
    // offer of 100 is cut to 50. A hero already past the end, at 700, gets 0 and not -100.
    const Case cases[] = {
        {0, 100, 100}, {500, 100, 100}, {550, 100, 50}, {599, 100, 1}, {600, 100, 0}, {700, 100, 0}, {0, INT_MAX, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.experience) + " + " + std::to_string(c.offer));
        SetExperience(c.experience);
        EXPECT_EQ(HeroesHelper::CalculateExperience(kStart, c.offer), c.allowed);
    }
}

TEST_F(HeroesLevels, CrossingSeveralLevelsRaisesOnceAndGrantsOnlyTheFinalLevelsPoints) {
    Raised<int> levelUps(EventBus::HeroLevelIncreased);
    // From 0 to 400 the hero passes 100 and 300 and lands on level 3. Paying for each level
    // crossed would give 1 + 2 = 3 points, but 2 are expected.
    HeroesHelper::AddExperience(kStart, 400);
    EXPECT_EQ(HeroesHelper::GetCurrentLevel(kStart), 3);
    EXPECT_EQ(levelUps.args, std::vector<int>{kStart});
    EXPECT_EQ(HeroesHelper::GetCountImprovementPoints(kStart), 2) << "level 3's points, none for level 2";

    // 450 is still below 600, so the level stays at 3 and its points are not granted a second
    // time.
    HeroesHelper::AddExperience(kStart, 50);
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(kStart), 450);
    EXPECT_EQ(levelUps.args.size(), 1u) << "no new level, no event";
    EXPECT_EQ(HeroesHelper::GetCountImprovementPoints(kStart), 2);

    // Parses the stored text into a separate record, because the live one would show the new
    // values even if nothing had been saved.
    const auto reloaded =
        Progress::PlayerProgress::FromJson(Platform::Preferences::GetString(Progress::PlayerProgress::PrefsKey));
    EXPECT_EQ(reloaded->HeroesData().GetHeroData(kStart)->Experience, 450) << "saved";
    EXPECT_EQ(reloaded->HeroesData().GetHeroData(kStart)->ImprovementPoints, 2);
}

TEST_F(HeroesLevels, NothingHappensForNoExperienceOrALockedHero) {
    Raised<int> levelUps(EventBus::HeroLevelIncreased);
    for (int amount : {0, -1, -500}) HeroesHelper::AddExperience(kStart, amount);
    // Hero 1 is locked in this record. None of the three calls may create an entry for it.
    HeroesHelper::AddExperience(1, 400);
    HeroesHelper::AddPoints(1, 3);
    HeroesHelper::SetLevel(1, 3);
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(kStart), 0);
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(1), 0);
    EXPECT_EQ(HeroesHelper::GetCountImprovementPoints(1), 0);
    EXPECT_FALSE(HeroesHelper::IsUnlocked(1)) << "a locked hero is not unlocked on the way";
    // A locked hero has no data at all, so callers have to expect null here, while the number
    // getters above answer 0.
    EXPECT_EQ(HeroesHelper::GetHeroData(1), nullptr);
    EXPECT_TRUE(levelUps.args.empty());
    EXPECT_FALSE(Saved());
}

TEST_F(HeroesLevels, ExperienceStopsAtTheLargestNumberInsteadOfWrapping) {
    // Adding 100 here would overflow a signed int, which is undefined in C++, so the sum has to be
    // limited beforehand. It also shows that AddExperience does not stop at the table's last
    // threshold, as CalculateExperience does.
    SetExperience(INT_MAX - 10);
    HeroesHelper::AddExperience(kStart, 100);
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(kStart), INT_MAX);
}

TEST_F(HeroesLevels, SetLevelPutsExperienceAtTheLevelsThresholdWithoutPoints) {
    Raised<int> levelUps(EventBus::HeroLevelIncreased);
    HeroesHelper::SetLevel(kStart, 3);
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(kStart), 300);
    EXPECT_EQ(HeroesHelper::GetCurrentLevel(kStart), 3);
    // Level 10 is beyond the four rows and ends at the last threshold, 600.
    HeroesHelper::SetLevel(kStart, 10);
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(kStart), 600);
    EXPECT_EQ(HeroesHelper::GetCountImprovementPoints(kStart), 0);
    EXPECT_TRUE(levelUps.args.empty());
}

using HeroesCollection = EconomyFixture;

TEST_F(HeroesCollection, UnlockingTwiceAddsOneHeroAndOneEvent) {
    Raised<int> opened(EventBus::HeroOpened);
    HeroesHelper::Unlock(kStart);
    EXPECT_TRUE(opened.args.empty()) << "the starting hero is unlocked already";
    EXPECT_FALSE(Saved());

    HeroesHelper::Unlock(2);
    HeroesHelper::Unlock(2);
    EXPECT_EQ(opened.args, std::vector<int>{2});
    // The starting hero takes the first place and the newly unlocked one is appended after it.
    ASSERT_EQ(Record().HeroesData().HeroDatas().size(), 2u);
    EXPECT_EQ(Record().HeroesData().HeroDatas()[1].Id, 2);
    EXPECT_TRUE(HeroesHelper::IsUnlocked(2));
    EXPECT_TRUE(Saved());
}

TEST_F(HeroesCollection, BattlerRecordsAreCreatedOnceOnFirstLookUp) {
    Heroes::BattlerData& first = BattlersHelper::GetBattlerData(7);
    Heroes::BattlerData& again = BattlersHelper::GetBattlerData(7);
    // Compares addresses, not contents: the second look-up must return the same record and not an
    // equal copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.Id, 7);
    BattlersHelper::GetBattlerData(2);
    ASSERT_EQ(Record().BattlersData().BattlerDatas().size(), 2u);
    EXPECT_EQ(Record().BattlersData().BattlerDatas()[0].Id, 7) << "in order of first look-up";
    EXPECT_FALSE(Saved()) << "a look-up alone does not save";
}

TEST_F(HeroesCollection, TheShippedCatalogueHasTheStartingHeroAndChampionsByHeroId) {
    const Heroes::HeroBank* bank = Global::HeroBank();
    ASSERT_NE(bank, nullptr);
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE("hero " + std::to_string(id));
        const Heroes::HeroConfig* hero = HeroesHelper::GetHero(id);
        ASSERT_NE(hero, nullptr);
        EXPECT_FALSE(hero->HeroName().empty());
        // This equality ties two tables together: a hero whose champion had another id would fail
        // here.
        EXPECT_EQ(HeroesHelper::GetPlayerActorID(id), id) << "the round finds the champion by the hero's id";
    }
    EXPECT_EQ(HeroesHelper::GetSelectedPlayerActorID(), kStart);
    EXPECT_EQ(HeroesHelper::GetHero(99), nullptr);
    // For an unknown hero the actor id is 0, which none of the shipped heroes uses.
    EXPECT_EQ(HeroesHelper::GetPlayerActorID(99), 0);
    Heroes::HeroID stored;
    Platform::ReadContext ctx{"perk.json"};
    // The reader turns the bare number into the catalogue entry itself, so the result can be
    // compared by pointer.
    Platform::JsonRead<Heroes::HeroID>::Read(nlohmann::json(2), stored, ctx, "");
    EXPECT_EQ(stored.Item(), HeroesHelper::GetHero(2)) << "an id in an asset is the bare number";
}

TEST_F(HeroesCollection, TheShippedLevelTableStartsAtZeroAndRises) {
    const auto& rows = Global::HeroesParameters()->HeroLevelsInfo();
    ASSERT_GE(rows.size(), 10u);
    // A hero with no experience must already be on level 1, so the first threshold has to be 0.
    EXPECT_EQ(rows[0].RequiredExperience(), 0);
    // Strictly greater, because two equal thresholds would make a level of width 0 that no
    // experience total could rest on.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].RequiredExperience(), rows[i - 1].RequiredExperience());
}

TEST_F(HeroesCollection, ABadLevelTableIsRefusedWithThePlace) {
    struct Case {
        const char* json;
        const char* place;
    };
    // Each place names the offending value. For the repeated 100 it is row 2, the later of the
    // two, since a row is judged against the one before it.
    const Case cases[] = {
        {R"({"heroLevelsInfo": []})", "/heroLevelsInfo"},
        {R"({"heroLevelsInfo": [{"requiredExperience": 10, "countImprovementPoints": 0}]})",
         "/heroLevelsInfo/0/requiredExperience"},
        {R"({"heroLevelsInfo": [{"requiredExperience": 0, "countImprovementPoints": 0},
                                {"requiredExperience": 100, "countImprovementPoints": 1},
                                {"requiredExperience": 100, "countImprovementPoints": 1}]})",
         "/heroLevelsInfo/2/requiredExperience"},
        {R"({"heroLevelsInfo": [{"requiredExperience": 0, "countImprovementPoints": -1}]})",
         "/heroLevelsInfo/0/countImprovementPoints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        HeroesParameters p;
        Platform::ReadContext ctx{"table.json"};
        try {
            Platform::JsonRead<HeroesParameters>::Read(nlohmann::json::parse(c.json), p, ctx, "");
            // Reached only if the reader returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.JsonPath(), c.place);
        }
    }
}

} // namespace
