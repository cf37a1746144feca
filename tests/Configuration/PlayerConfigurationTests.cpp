/*
 * Checks the loadout, which is a list of perk sets with at most one pick each, and the controller
 * that draws it at random. The first group of tests builds sets by hand over a small bank and
 * looks at picks, their order and the JSON form. The second writes its own catalogue and set
 * counts, then creates controllers, which draw as they are constructed. Both groups install global
 * instances that have to be in place before perks are looked up or drawn, and clear them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Configuration/ConfigurationHelper.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/DamagePerkParameters.h"
#include "Configuration/PerkBank.h"
#include "Configuration/PlayerConfiguration.h"
#include "Configuration/PlayerConfigurationController.h"
#include "Global.h"
#include "Progress/PlayerProgress.h"
#include "TestWorld.h"

using namespace Vorad;
using namespace Vorad::Configuration;

namespace {

class PlayerConfigurationTest : public ::testing::Test {
protected:
    PlayerConfigurationTest() : world(false) {
        auto bank = std::make_shared<PerkBank>();
        // The ids have gaps, so an id mistaken for a list index would show up.
        for (int id : {3, 5, 8, 13}) {
            auto perk = std::make_shared<PerkConfig>();
            perk->id = id;
            perk->perkName = "perk_" + std::to_string(id);
            perk->perkParameters = std::make_shared<DamagePerkParameters>();
            bank->items.push_back(perk);
        }
        PerkBank::SetInstance(bank);
    }
    // The bank is a global instance and would otherwise be seen by the next test.
    ~PlayerConfigurationTest() override { PerkBank::SetInstance(nullptr); }

    static PlayerConfigurationSet Set(std::vector<int> ids) {
        PlayerConfigurationSet set;
        for (int id : ids) set.AddPerk(id);
        return set;
    }
    // Dereferences each entry, so it relies on the list holding no null perks.
    static std::vector<int> Ids(const std::vector<PerkConfig*>& perks) {
        std::vector<int> ids;
        for (auto* p : perks) ids.push_back(p->ID());
        return ids;
    }
    TestWorld world;
};

TEST_F(PlayerConfigurationTest, ASetKeepsItsDrawOrderAndOnePick) {
    PlayerConfigurationSet set = Set({8, 3, 13});
    EXPECT_EQ(set.PerkList(), (std::vector<int>{8, 3, 13}));
    EXPECT_TRUE(set.ContainsPerk(3));
    EXPECT_FALSE(set.ContainsPerk(5));
    // 0 stands for "nothing picked" and so must not count as a member, even though no perk is
    // selected yet.
    EXPECT_FALSE(set.ContainsPerk(0));
    EXPECT_EQ(set.SelectedPerk(), 0);
    set.SelectPerk(13);
    // A second pick replaces the first; the set never holds two.
    set.SelectPerk(3);
    EXPECT_EQ(set.SelectedPerk(), 3);
    set.ResetSelectedPerk();
    EXPECT_EQ(set.SelectedPerk(), 0);
}

TEST_F(PlayerConfigurationTest, SelectedPerksComeInSetOrderSkippingSetsWithoutAPick) {
    PlayerConfiguration configuration;
    configuration.AddSet(Set({3, 5, 8}));
    configuration.AddSet(Set({13, 3, 5}));
    configuration.AddSet(Set({8, 13, 5}));
    EXPECT_TRUE(configuration.GetSelectedPerks().empty());

    // The last set is picked first, so the expected {5, 8} shows that the order comes from the
    // sets and not from the time of picking.
    configuration.SetAt(2).SelectPerk(8);
    configuration.SetAt(0).SelectPerk(5);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), (std::vector<int>{5, 8}));
    configuration.SetAt(1).SelectPerk(13);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), (std::vector<int>{5, 13, 8}));
    // Taking a pick back drops that set from the result and leaves the others in place.
    configuration.SetAt(0).ResetSelectedPerk();
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), (std::vector<int>{13, 8}));

    configuration.ClearList();
    EXPECT_TRUE(configuration.SetList().empty());
    EXPECT_TRUE(configuration.GetSelectedPerks().empty());
}

TEST_F(PlayerConfigurationTest, APickTheCatalogueDoesNotKnowGivesNothing) {
    PlayerConfiguration configuration;
    // The set accepts an id the bank lacks. It is the lookup in GetSelectedPerks that leaves it
    // out, so the result holds no null for it.
    configuration.AddSet(Set({3, 99}));
    configuration.AddSet(Set({5}));
    configuration.SetAt(0).SelectPerk(99);
    configuration.SetAt(1).SelectPerk(5);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), std::vector<int>{5});
    EXPECT_EQ(ConfigurationHelper::GetPerk(99), nullptr);
    EXPECT_EQ(ConfigurationHelper::GetPerk(0), nullptr);
    // The helper hands out the bank's own object, not a copy.
    EXPECT_EQ(ConfigurationHelper::GetPerk(8), Global::PerkBank()->GetItem(8));
}

TEST_F(PlayerConfigurationTest, ALoadoutReadsFromItsJsonForm) {
    PlayerConfiguration configuration;
    Platform::ReadContext ctx{"test"};
    Platform::JsonRead<PlayerConfiguration>::Read(
        nlohmann::json::parse(R"({"setList": [{"perkList": [3, 5], "selectedPerk": 5}, {"perkList": [8]}]})"),
        configuration, ctx, "");
    ASSERT_EQ(configuration.SetList().size(), 2u);
    EXPECT_EQ(configuration.SetList()[0].PerkList(), (std::vector<int>{3, 5}));
    // The second set has no "selectedPerk" in the JSON, so it keeps the default of 0 and adds
    // nothing to the selected perks.
    EXPECT_EQ(configuration.SetList()[1].SelectedPerk(), 0);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), std::vector<int>{5});
}

} // namespace

namespace {

// One catalogue row in short form. The order of the fields matters, because the tests fill them by
// position: {3, 100, 5, 3} is id 3, weight 100, 5 drops, barred for hero 3.
struct PerkSpec {
    int id;
    int weight;
    int drops;
    // 0 leaves the perk without conditions.
    int barredHero = 0; // a NotSelectedHero condition naming this hero
    bool enabled = true;
};

// Draws over a catalogue the test writes, with the counts it chooses.
class PerkDraw : public ::testing::Test {
protected:
    PerkDraw() : world(false) {}
    ~PerkDraw() override {
        PerkBank::SetInstance(nullptr);
        ConfigurationParameters::SetInstance(nullptr);
    }

    // Has to run before a controller is made, since the constructor already draws from this bank
    // with these counts.
    static void UseCatalogue(const std::vector<PerkSpec>& specs, int countSets, int countPerks) {
        auto bank = std::make_shared<PerkBank>();
        for (const PerkSpec& spec : specs) {
            auto perk = std::make_shared<PerkConfig>();
            perk->id = spec.id;
            perk->weight = spec.weight;
            perk->numberOfDropsPerGame = spec.drops;
            perk->isEnabled = spec.enabled;
            if (spec.barredHero != 0) {
                PerkCondition condition;
                condition.type = EPerkConditionType::NotSelectedHero;
                condition.hero = Heroes::HeroID(spec.barredHero);
                // push_back stores a copy, so the same local can be changed and added again as a
                // second condition.
                perk->perkConditions.push_back(condition);
                // A SelectedHero condition takes no part in the draw.
                condition.type = EPerkConditionType::SelectedHero;
                perk->perkConditions.push_back(condition);
            }
            perk->perkParameters = std::make_shared<DamagePerkParameters>();
            bank->items.push_back(perk);
        }
        PerkBank::SetInstance(bank);
        auto counts = std::make_shared<ConfigurationParameters>();
        counts->countSets = countSets;
        counts->countPerks = countPerks;
        ConfigurationParameters::SetInstance(counts);
    }
    // How often each id was drawn over many loadouts.
    static std::map<int, int> Tally(int loadouts) {
        std::map<int, int> drawn;
        for (int i = 0; i < loadouts; ++i) {
            // Made anew in each pass: a new controller brings a new draw with fresh drop counts.
            PlayerConfigurationController controller;
            for (const auto& set : controller.SelectedPlayerConfiguration().SetList())
                for (int id : set.PerkList()) ++drawn[id];
        }
        return drawn;
    }

    TestWorld world;
};

TEST_F(PerkDraw, EverySetHoldsDistinctPerksAndNoPerkPassesItsDropLimit) {
    UseCatalogue({{1, 10, 1}, {2, 1, 1}, {3, 5, 2}, {4, 1, 2}, {5, 7, 3}, {6, 2, 3}}, 3, 3);
    // The draw is random, so the rules are checked over many loadouts and not just one.
    for (int round = 0; round < 300; ++round) {
        PlayerConfigurationController controller;
        const auto& sets = controller.SelectedPlayerConfiguration().SetList();
        ASSERT_EQ(sets.size(), 3u);
        EXPECT_EQ(controller.PerkNumber(), 9);
        ASSERT_EQ(controller.GeneratedPerks().size(), 9u);
        // Counted across the three sets together, because the drop limit applies to the whole
        // loadout. Repeats within one set are checked separately.
        std::map<int, int> drops;
        for (const auto& set : sets) {
            ASSERT_EQ(set.PerkList().size(), 3u);
            // A std::set drops duplicates, so fewer than 3 entries would mean a repeat.
            EXPECT_EQ(std::set<int>(set.PerkList().begin(), set.PerkList().end()).size(), 3u) << "a repeat in a set";
            EXPECT_EQ(set.SelectedPerk(), 0);
            for (int id : set.PerkList()) ++drops[id];
        }
        for (const auto& [id, count] : drops) EXPECT_LE(count, Global::PerkBank()->GetItem(id)->NumberOfDropsPerGame());
    }
}

TEST_F(PerkDraw, WeightsSetTheOddsAndAPerkOfWeightZeroOrSwitchedOffIsNeverDrawn) {
    // One set of one perk makes each loadout a single draw, and the high drop limits never come
    // into play. That leaves the weights as the only influence.
    UseCatalogue({{1, 1, 1000}, {2, 0, 1000}, {3, 3, 1000}, {4, 5, 1000, 0, false}}, 1, 1);
    const auto drawn = Tally(4000);
    EXPECT_EQ(drawn.count(2), 0u);
    EXPECT_EQ(drawn.count(4), 0u);
    EXPECT_EQ(drawn.at(1) + drawn.at(3), 4000);
    // 1 / (1 + 3) = 0.25. If the switched-off perk's weight of 5 still counted, it would be 1/9.
    // Over 4000 draws the usual scatter is about 0.007, so the tolerance of 0.03 is wide enough.
    EXPECT_NEAR(drawn.at(1) / 4000.0, 0.25, 0.03);
}

TEST_F(PerkDraw, APerkBarredForTheSelectedHeroIsDrawnOnlyForOtherHeroes) {
    // Perk 3 outweighs the other two by 100 to 1 each. When it is allowed, 50 loadouts without it
    // are practically impossible, so its absence for hero 3 must come from the condition.
    UseCatalogue({{1, 1, 5}, {2, 1, 5}, {3, 100, 5, 3}}, 2, 2);
    for (const int hero : {3, 1}) {
        SCOPED_TRACE("hero " + std::to_string(hero));
        // The hero is chosen first, as the controllers below draw for whoever is selected when
        // they are made.
        Global::PlayerProgress()->SelectHero(hero);
        PlayerConfigurationController controller;
        EXPECT_EQ(controller.CheckConditions(*Global::PerkBank()->GetItem(3)), hero != 3);
        const auto drawn = Tally(50);
        EXPECT_EQ(drawn.count(3) > 0, hero != 3);
    }
}

TEST_F(PerkDraw, ACatalogueThatRunsDryLeavesTheLaterSetsShortWithoutFailing) {
    // Three drops in all for nine places. The first set takes perks 1 and 2 and stops short,
    // because perk 2 may not repeat within it. The second gets the last drop of perk 2, and
    // nothing is left for the third.
    UseCatalogue({{1, 1, 1}, {2, 1, 2}}, 3, 3);
    PlayerConfigurationController controller;
    const auto& sets = controller.SelectedPlayerConfiguration().SetList();
    ASSERT_EQ(sets.size(), 3u) << "one set per choice, however short";
    EXPECT_EQ(sets[0].PerkList().size(), 2u);
    EXPECT_EQ(sets[1].PerkList(), std::vector<int>{2});
    EXPECT_TRUE(sets[2].PerkList().empty());
    EXPECT_EQ(controller.PerkNumber(), 3);
    // With the drops used up there is nothing to return but 0, which is not a valid perk id.
    EXPECT_EQ(controller.GetRandomPerk({}), 0);

    controller.SetDisplayedNumber(1);
    // The first call goes from 1 to 0 and the second stays there, so the number never turns
    // negative.
    controller.PreviousDisplayedNumber();
    controller.PreviousDisplayedNumber();
    EXPECT_EQ(controller.DisplayedNumber(), 0);
    // The redraw has to give the drops back as well; with the old counts still used up, the new
    // sets would all be empty.
    controller.RefreshConfiguration();
    EXPECT_EQ(controller.SelectedPlayerConfiguration().SetList().size(), 3u) << "a fresh draw, not appended";
    EXPECT_EQ(controller.PerkNumber(), 3);
}

} // namespace
