/*
 * Checks that reading the daily rewards asset accepts a complete table and refuses one that breaks
 * its size rules. Asset builds a valid document, and each case replaces a single field in it. The
 * refusal must be an AssetError that names both the field's path and the file.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DailyRewardsParameters.h"
#include "Platform/AssetError.h"

using namespace Vorad;

namespace {

nlohmann::json Week(int days) {
    nlohmann::json sets = nlohmann::json::array();
    // Set i pays 10 * (i + 1) coins, so the seventh pays 70. The extra braces make "rewards" a
    // list with one object in it.
    for (int i = 0; i < days; ++i)
        sets.push_back({{"rewards", {{{"Type", "Currency"}, {"Currency", "Soft"}, {"Amount", 10 * (i + 1)}}}}});
    return sets;
}

nlohmann::json Asset() {
    return {{"dailyRewards", Week(7)},
            {"numberOfValuableRewardsPerProgressBar", 3},
            {"numberOfDaysPerProgressBar", 5},
            {"valuableRewards", Week(3)}};
}

// The claims index the sets by these numbers: an asset that breaks them is
// refused with the field named, instead of a claim reading past the end.
TEST(DailyRewardsAsset, LoadingRefusesWhatTheClaimsCannotUse) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* jsonPath;
    };
    const Case cases[] = {
        {"dailyRewards", Week(6), "/dailyRewards"},
        {"numberOfDaysPerProgressBar", 0, "/numberOfDaysPerProgressBar"},
        {"numberOfValuableRewardsPerProgressBar", -1, "/numberOfValuableRewardsPerProgressBar"},
        {"valuableRewards", Week(2), "/valuableRewards"},
    };
    {
        // The unchanged asset has to load first, which ties each refusal below to the one field
        // replaced.
        DailyRewardsParameters ok;
        Platform::ReadContext ctx{"Parameters/DailyRewardsParameters"};
        EXPECT_NO_THROW(Platform::JsonRead<DailyRewardsParameters>::Read(Asset(), ok, ctx, ""));
        EXPECT_EQ(ok.DailyRewards().size(), 7u);
        EXPECT_EQ(ok.DailyRewards()[6].Rewards()[0].Amount, 70);
    }
    for (const Case& c : cases) {
        nlohmann::json asset = Asset();
        asset[c.field] = c.value;
        DailyRewardsParameters read;
        Platform::ReadContext ctx{"Parameters/DailyRewardsParameters"};
        try {
            Platform::JsonRead<DailyRewardsParameters>::Read(asset, read, ctx, "");
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << c.field << " accepted";
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.JsonPath(), c.jsonPath);
            EXPECT_EQ(e.File(), "Parameters/DailyRewardsParameters");
        }
    }
}

} // namespace
