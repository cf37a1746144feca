/*
 * Checks the perk data that ships with the game, reached through Global inside a TestWorld. The
 * fixture loads the translations and fetches the bank. The tests then walk its perks for distinct
 * ids and the full set of kinds, for texts that fit their values, and for enough drops to fill
 * CountSets sets of CountPerks different perks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Configuration/PerkBank.h"
#include "Global.h"
#include "Platform/Localization.h"
#include "Platform/TypeRegistry.h"
#include "TestWorld.h"

using namespace Vorad;
using namespace Vorad::Configuration;

namespace {

constexpr int CountSets = 3;
constexpr int CountPerks = 3;

// Highest placeholder index used in a format text, plus one.
int PlaceholderCount(const std::string& text) {
    // "{0} and {2}" gives 3, because the last index found wins and gaps are not noticed. Just the
    // bare form with one digit is matched.
    int count = 0;
    for (int i = 0; i < 10; ++i)
        if (text.find("{" + std::to_string(i) + "}") != std::string::npos) count = i + 1;
    return count;
}

class ShippedPerkBank : public ::testing::Test {
protected:
    ShippedPerkBank() {
        Platform::Localization::Load();
        bank = Global::PerkBank();
    }
    // Members are built before the constructor body runs, so the world already exists when the
    // translations and the bank are loaded.
    TestWorld world;
    PerkBank* bank = nullptr;
};

TEST_F(ShippedPerkBank, EveryPerkKindIsOnOfferWithDistinctIds) {
    ASSERT_NE(bank, nullptr);
    EXPECT_GE(bank->Items().size(), 10u);
    std::set<int> ids;
    std::set<std::string> kinds;
    for (auto& perk : bank->Items()) {
        EXPECT_GT(perk->ID(), 0);
        EXPECT_TRUE(ids.insert(perk->ID()).second) << "id " << perk->ID() << " twice";
        ASSERT_NE(perk->GetPerkParameters(), nullptr);
        if (perk->IsEnabled()) kinds.insert(Platform::TypeRegistry<PerkParameters>::NameOf(*perk->GetPerkParameters()));
    }
    // An exact comparison: a new kind of perk has to be added here, and a kind whose perks are all
    // disabled is missed.
    EXPECT_EQ(kinds, (std::set<std::string>{"ArmorPerkParameters", "AttackSpeedPerkParameters", "BerserkPerkParameters",
                                            "DamagePerkParameters", "MaxHealthPerkParameters",
                                            "MovementSpeedPerkParameters", "RevengePerkParameters"}));
}

TEST_F(ShippedPerkBank, TitlesAndDescriptionsAreTranslatedAndFitTheirValues) {
    ASSERT_NE(bank, nullptr);
    for (auto& perk : bank->Items()) {
        SCOPED_TRACE(perk->Name());
        EXPECT_TRUE(Platform::Localization::Has(perk->PerkName())) << perk->PerkName();
        ASSERT_TRUE(Platform::Localization::Has(perk->Description())) << perk->Description();
        const std::string text = Platform::Localization::Get(perk->Description());
        EXPECT_EQ(PlaceholderCount(text), static_cast<int>(perk->GetPerkParameters()->FormattedParameters().size()))
            << text;
        auto buff = perk->GetPerkParameters()->GetBuff();
        EXPECT_NE(buff, nullptr);
    }
}

// However the draws fall, every set still finds its distinct perks: the worst
// case uses up the perks with the smallest drop limits first.
TEST_F(ShippedPerkBank, DropLimitsAndWeightsAlwaysAllowEverySet) {
    ASSERT_NE(bank, nullptr);
    std::vector<int> limits;
    for (auto& perk : bank->Items())
        // A perk with conditions may be barred for the selected hero: not counted on.
        if (perk->IsEnabled() && perk->Weight() > 0 && perk->NumberOfDropsPerGame() > 0 &&
            perk->PerkConditions().empty())
            limits.push_back(perk->NumberOfDropsPerGame());
    std::sort(limits.begin(), limits.end());
    // Limits {1, 1, 2, ...} at set 1, perk 0: three draws came before, the first two perks are
    // used up and one draw is left against the limit of 2, so two are exhausted. The perks already
    // in the current set are taken off as well, since a set may not repeat one.
    for (int set = 0; set < CountSets; ++set) {
        for (int inSet = 0; inSet < CountPerks; ++inSet) {
            int draws = set * CountPerks + inSet;
            int exhausted = 0;
            for (int limit : limits) {
                if (draws < limit) break;
                draws -= limit;
                ++exhausted;
            }
            const int available = static_cast<int>(limits.size()) - exhausted - inSet;
            EXPECT_GE(available, 1) << "set " << set << ", perk " << inSet;
        }
    }
}

} // namespace
