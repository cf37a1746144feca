#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Configuration/ConfigurationHelper.h"
#include "Configuration/DamagePerkParameters.h"
#include "Configuration/PerkBank.h"
#include "Configuration/PlayerConfiguration.h"
#include "Global.h"
#include "TestWorld.h"

using namespace Vorad;
using namespace Vorad::Configuration;

namespace {

class PlayerConfigurationTest : public ::testing::Test {
protected:
    PlayerConfigurationTest() : world(false) {
        auto bank = std::make_shared<PerkBank>();
        for (int id : {3, 5, 8, 13}) {
            auto perk = std::make_shared<PerkConfig>();
            perk->id = id;
            perk->perkName = "perk_" + std::to_string(id);
            perk->perkParameters = std::make_shared<DamagePerkParameters>();
            bank->items.push_back(perk);
        }
        PerkBank::SetInstance(bank);
    }
    ~PlayerConfigurationTest() override { PerkBank::SetInstance(nullptr); }

    static PlayerConfigurationSet Set(std::vector<int> ids) {
        PlayerConfigurationSet set;
        for (int id : ids) set.AddPerk(id);
        return set;
    }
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
    EXPECT_FALSE(set.ContainsPerk(0));
    EXPECT_EQ(set.SelectedPerk(), 0);
    set.SelectPerk(13);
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

    configuration.SetAt(2).SelectPerk(8);
    configuration.SetAt(0).SelectPerk(5);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), (std::vector<int>{5, 8}));
    configuration.SetAt(1).SelectPerk(13);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), (std::vector<int>{5, 13, 8}));
    configuration.SetAt(0).ResetSelectedPerk();
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), (std::vector<int>{13, 8}));

    configuration.ClearList();
    EXPECT_TRUE(configuration.SetList().empty());
    EXPECT_TRUE(configuration.GetSelectedPerks().empty());
}

TEST_F(PlayerConfigurationTest, APickTheCatalogueDoesNotKnowGivesNothing) {
    PlayerConfiguration configuration;
    configuration.AddSet(Set({3, 99}));
    configuration.AddSet(Set({5}));
    configuration.SetAt(0).SelectPerk(99);
    configuration.SetAt(1).SelectPerk(5);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), std::vector<int>{5});
    EXPECT_EQ(ConfigurationHelper::GetPerk(99), nullptr);
    EXPECT_EQ(ConfigurationHelper::GetPerk(0), nullptr);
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
    EXPECT_EQ(configuration.SetList()[1].SelectedPerk(), 0);
    EXPECT_EQ(Ids(configuration.GetSelectedPerks()), std::vector<int>{5});
}

} // namespace
