/*
 * Runs the platform's asset checks twice: over the shipped assets, where nothing may be reported,
 * and over test data with one known mistake, which must be reported with its file and JSON
 * pointer.
 */
#include <gtest/gtest.h>

#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "TestWorld.h"

namespace {

// Every shipped asset loads, and every one is known to some loader.
TEST(ShippedAssets, AllLoadWithoutErrors) {
    TestWorld world(false);
    std::vector<Platform::AssetError> errors;
    std::vector<std::string> unknown;
    Platform::AssetChecks::CheckAll(errors, unknown);
    // ADD_FAILURE does not stop the test, so one run lists all broken assets at once.
    for (auto& e : errors) ADD_FAILURE() << e.what();
    for (auto& name : unknown) ADD_FAILURE() << "no loader checks assets/" << name << ".json";
}

TEST(ShippedAssets, ABrokenAssetIsReportedWithFileAndPlace) {
    TestWorld world(false);
    Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/broken-assets");
    std::vector<Platform::AssetError> errors;
    std::vector<std::string> unknown;
    Platform::AssetChecks::CheckAll(errors, unknown);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].File(), "assets/Parameters/GameParameters.json");
    EXPECT_EQ(errors[0].JsonPath(), "/roundDuration");
}

} // namespace
