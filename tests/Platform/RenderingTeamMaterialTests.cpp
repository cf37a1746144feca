/*
 * Checks how a team number picks a material from the list in the game parameters, and how a faulty
 * list is reported on reading. The wrapping is tried on the shipped list of eight and on a list of
 * two; the faulty lists go through ReadParameters, which reads a JSON value directly instead of
 * using the shared instance. Errors are compared by the JSON path and by part of the message.
 */
#include <climits>

#include <gmock/gmock.h>

#include "GameParameters.h"
#include "Platform/AssetError.h"
#include "Platform/Rendering/Material.h"
#include "TestWorld.h"

using ::testing::HasSubstr;

namespace {

// An AssetError thrown while reading passes through to the caller; the tests of broken lists
// depend on that.
Vorad::GameParameters ReadParameters(const nlohmann::json& j) {
    Vorad::GameParameters p;
    Platform::ReadContext ctx{"assets/Parameters/GameParameters.json"};
    Platform::JsonRead<Vorad::GameParameters>::Read(j, p, ctx, "");
    return p;
}

// Changes a copy, so the loaded asset stays as it was for later cases. The other keys keep their
// shipped values, which leaves the replaced one as the cause of any error.
nlohmann::json ShippedJsonWith(const char* key, nlohmann::json value) {
    nlohmann::json j = *Platform::Assets::Json("Parameters/GameParameters");
    j[key] = std::move(value);
    return j;
}

TEST(RenderingTeamMaterials, TeamsWrapRoundTheShippedMaterials) {
    TestWorld world(false);
    const Vorad::GameParameters* p = Vorad::GameParameters::Instance();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->teamMaterials.size(), 8u);
    struct Case {
        int team;
        const char* material;
    };
    // The slot is team - 1 modulo 8, kept non-negative: team 9 gives 0 and so team1, team 0 gives
    // -1, wrapped to 7 and so team8. INT_MIN is a multiple of 8 and lands where 0 does;
    // subtracting 1 from it in int would overflow. INT_MAX - 1 leaves 6, hence team7.
    for (const Case& c :
         {Case{1, "skeleton_texture_team1"}, Case{8, "skeleton_texture_team8"}, Case{9, "skeleton_texture_team1"},
          Case{17, "skeleton_texture_team1"}, Case{0, "skeleton_texture_team8"}, Case{-1, "skeleton_texture_team7"},
          Case{-8, "skeleton_texture_team8"}, Case{INT_MIN, "skeleton_texture_team8"},
          Case{INT_MAX, "skeleton_texture_team7"}}) {
        Platform::MaterialRef m = p->TeamMaterial(c.team);
        ASSERT_NE(m, nullptr) << "team " << c.team;
        EXPECT_EQ(m->Name(), c.material) << "team " << c.team;
    }
    // Every team looks different, and every team material can be re-tinted.
    for (size_t i = 0; i < p->teamMaterials.size(); ++i) {
        EXPECT_TRUE(p->teamMaterials[i]->Name().starts_with("skeleton_texture_"));
        // Comparing with the earlier entries is enough to cover each pair once.
        for (size_t k = 0; k < i; ++k) EXPECT_NE(p->teamMaterials[i]->color, p->teamMaterials[k]->color);
    }
}

TEST(RenderingTeamMaterials, AShortListWrapsAndNoListGivesNothing) {
    TestWorld world(false);
    Vorad::GameParameters p =
        ReadParameters(ShippedJsonWith("teamMaterials", nlohmann::json::array({"Materials/skeleton_texture_team3",
                                                                               "Materials/skeleton_texture_team5"})));
    EXPECT_EQ(p.TeamMaterial(1)->Name(), "skeleton_texture_team3");
    EXPECT_EQ(p.TeamMaterial(2)->Name(), "skeleton_texture_team5");
    // With two entries, team 3 gives 2 modulo 2 and is back at the first; team 0 gives -1, which
    // wraps to the last.
    EXPECT_EQ(p.TeamMaterial(3)->Name(), "skeleton_texture_team3");
    EXPECT_EQ(p.TeamMaterial(0)->Name(), "skeleton_texture_team5");

    Vorad::GameParameters none;
    EXPECT_EQ(none.TeamMaterial(1), nullptr);
}

TEST(RenderingTeamMaterials, BrokenListsAreAssetErrors) {
    TestWorld world(false);
    struct Case {
        nlohmann::json value;
        const char* pointer;
        const char* message;
    };
    // A fault in one entry is reported at its index, a fault of the list as a whole at the key
    // itself.
    const Case cases[] = {
        {nlohmann::json::array(), "/teamMaterials", "at least one material"},
        {nlohmann::json::array({"Materials/skeleton_texture_team1", nullptr}), "/teamMaterials/1",
         "a team needs a material"},
        {nlohmann::json::array({"Materials/skeleton_texture_team9"}), "/teamMaterials/0",
         "no material 'Materials/skeleton_texture_team9'"},
        {nlohmann::json("Materials/skeleton_texture_team1"), "/teamMaterials", "expected array"},
    };
    for (const Case& c : cases) {
        try {
            ReadParameters(ShippedJsonWith("teamMaterials", c.value));
            // Reached just when the read returned without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.value.dump();
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.JsonPath(), c.pointer) << c.value.dump();
            EXPECT_THAT(e.Message(), HasSubstr(c.message)) << c.value.dump();
        }
    }
    // Leaving the key out is an error too; it does not fall back to the empty list of a
    // default-built object.
    nlohmann::json missing = *Platform::Assets::Json("Parameters/GameParameters");
    missing.erase("teamMaterials");
    EXPECT_THROW(ReadParameters(missing), Platform::AssetError);
}

} // namespace
