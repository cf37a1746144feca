/*
 * Checks the table of physics layers: looking up names and indices, building bit masks from names,
 * and the symmetric matrix that says which layers make contact. The fixture routes log lines into
 * a shared buffer, which the tests read to tell a silent answer from a warned one. A test either
 * uses the layers as they stand or writes its own settings asset, points the asset root at it and
 * reloads, in that order. Broken settings are then loaded a second time directly, to see the error
 * that the reload turned into a warning.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/Log.h"
#include "Platform/Physics/LayerMask.h"
#include "Platform/Physics/Layers.h"
#include "Platform/Physics/PhysicsLayerSettings.h"
#include "TempDir.h"
#include "TestWorld.h"

using namespace Platform;
using ::testing::HasSubstr;

namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Drops lines below Warning, so an empty buffer shows that nothing was warned about, not that
// nothing was logged.
void Capture(LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) Lines().emplace_back(line);
}

class PlatformPhysicsLayers : public ::testing::Test {
protected:
    // The buffer is a static that outlives each test, so it is cleared here before the sink starts
    // to fill it. The members are built before this body runs, so what they log while being set up
    // does not reach the buffer.
    PlatformPhysicsLayers() {
        Lines().clear();
        Log::SetSink(&Capture);
    }
    ~PlatformPhysicsLayers() override { Log::SetSink(nullptr); }

    // An assets folder holding only the given layer settings.
    void UseLayerAsset(const std::string& text) {
        std::filesystem::create_directories(folder.Path() / "Parameters");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the reload reads it.
        std::ofstream(folder.Path() / "Parameters" / "PhysicsLayers.json") << text;
        Assets::SetRoot(folder.Path());
        Layers::Reload();
    }

    TestWorld world{false};
    TempDir folder;
};

TEST_F(PlatformPhysicsLayers, ShippedNamesMasksAndMatrix) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Wall"), 8);
    EXPECT_EQ(Layers::LayerToName(8), "Wall");
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::NameToLayer("wall"), -1) << "names are exact";
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::GetMask("Wall", std::string("Actor")), (1u << 8) | (1u << 7));
    EXPECT_TRUE(Lines().empty());

    // The misspelt name adds no bit, so the mask is that of Wall alone, 1 << 8 = 256, and one
    // warning is logged.
    EXPECT_EQ(Layers::GetMask("Wall", "Wal"), 1u << 8);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_THAT(Lines()[0], HasSubstr("unknown physics layer 'Wal'"));

    const int bullet = Layers::NameToLayer("Bullet"), trigger = Layers::NameToLayer("Trigger");
    const int actor = Layers::NameToLayer("Actor"), ui = Layers::NameToLayer("UI");
    EXPECT_FALSE(Layers::Contacts(bullet, bullet));
    EXPECT_FALSE(Layers::Contacts(trigger, bullet));
    EXPECT_TRUE(Layers::Contacts(bullet, actor));
    EXPECT_TRUE(Layers::Contacts(trigger, actor));
    EXPECT_EQ(Layers::ContactMask(ui) & Layers::GetMask("Default", "UI", "Actor", "Wall", "Trigger"), 0u);
    EXPECT_TRUE(Layers::Contacts(3, 4)) << "unnamed layers keep the default: every pair";
    EXPECT_FALSE(Layers::Contacts(0, 32));

    // Changes the matrix at run time only; the reload below restores the contact.
    Layers::SetContacts(actor, actor, false);
    EXPECT_FALSE(Layers::Contacts(actor, actor));
    Layers::SetContacts(40, 0, false);
    EXPECT_THAT(Lines().back(), HasSubstr("between 0 and 31"));
    Layers::Reload();
    EXPECT_TRUE(Layers::Contacts(actor, actor));

    // Every shipped name round-trips.
    for (int i = 0; i < Layers::Count; ++i) {
        const std::string name = Layers::LayerToName(i);
        if (!name.empty()) {
            EXPECT_EQ(Layers::NameToLayer(name), i);
        }
    }
}

TEST_F(PlatformPhysicsLayers, NamesAndMatrixComeFromTheAsset) {
    UseLayerAsset(R"({"layers": [{"index": 0, "name": "Default"}, {"index": 3, "name": "Water"},
                                  {"index": 31, "name": "Last"}],
                      "ignoredContacts": [["Water", "Water"], ["Last", "Default"]]})");
    EXPECT_EQ(Layers::NameToLayer("Water"), 3);
    EXPECT_EQ(Layers::NameToLayer("Last"), 31);
    EXPECT_EQ(Layers::NameToLayer("Wall"), -1);
    EXPECT_EQ(Layers::GetMask("Last"), 0x80000000u);
    EXPECT_FALSE(Layers::Contacts(3, 3));
    // The asset lists this pair once, as Last then Default, yet both orders lose contact.
    EXPECT_FALSE(Layers::Contacts(0, 31));
    EXPECT_FALSE(Layers::Contacts(31, 0));
    EXPECT_TRUE(Layers::Contacts(0, 3));
    EXPECT_TRUE(Lines().empty());

    // Masks in other assets are checked against these names.
    ReadContext ctx{"assets/Test.json"};
    LayerMask mask;
    JsonRead<LayerMask>::Read(nlohmann::json::parse(R"(["Water", "Last"])"), mask, ctx, "/mask");
    // Water is bit 3 and Last is bit 31, so the value is 0x80000008.
    EXPECT_EQ(mask.value, (1u << 3) | 0x80000000u);
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(32));
    try {
        JsonRead<LayerMask>::Read(nlohmann::json::parse(R"(["Water", "Wall"])"), mask, ctx, "/mask");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
        // The path is the caller's /mask plus the index of the element that failed: Water at 0
        // resolves, Wall at 1 does not, since this asset replaced the built-in names.
        EXPECT_EQ(e.JsonPath(), "/mask/1");
        EXPECT_THAT(e.Message(), HasSubstr("unknown physics layer 'Wall'"));
    }
    EXPECT_THROW(JsonRead<LayerMask>::Read(nlohmann::json(-1), mask, ctx, "/mask"), AssetError);
}

TEST_F(PlatformPhysicsLayers, ABrokenAssetIsReportedWithItsPlaceAndTheBuiltInLayersServe) {
    struct Case {
        const char* text;
        const char* path;
        const char* message;
    };
    const std::vector<Case> cases = {
        {R"({"layers": [{"index": 32, "name": "Far"}]})", "/layers/0/index", "not between 0 and 31"},
        {R"({"layers": [{"index": -1, "name": "Neg"}]})", "/layers/0/index", "not between 0 and 31"},
        {R"({"layers": [{"index": 1, "name": "A"}, {"index": 1, "name": "B"}]})", "/layers/1/index", "named twice"},
        {R"({"layers": [{"index": 1, "name": "A"}, {"index": 2, "name": "A"}]})", "/layers/1/name", "used twice"},
        {R"({"layers": [{"index": 1, "name": ""}]})", "/layers/0/name", "empty"},
        {R"({"layers": [{"index": 1, "name": "A"}], "ignoredContacts": [["A", "B"]]})", "/ignoredContacts/0/1",
         "unknown layer 'B'"},
        {R"({"layers": [{"index": 1, "name": "A"}], "ignoredContacts": [["A"]]})", "/ignoredContacts/0", "2 elements"},
        {R"({"layer": []})", "", "layers"},
        {R"({"layers": [{"index": 1, "name": "A"}],)", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lines().clear();
        UseLayerAsset(c.text);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_THAT(Lines()[0], HasSubstr("assets/Parameters/PhysicsLayers.json"));
        EXPECT_THAT(Lines()[0], HasSubstr("built-in physics layers"));
        try {
            // Reload handles the error itself and logs it, so a direct load is needed to get the
            // exception with its JSON path.
            Assets::Load<PhysicsLayerSettings>("Parameters/PhysicsLayers");
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            if (*c.path) {
                EXPECT_EQ(e.JsonPath(), c.path);
            }
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(Layers::NameToLayer("Wall"), 8);
        // Unnamed layers touch by default, so a false here shows that the built-in contact matrix
        // is in force along with the names.
        EXPECT_FALSE(Layers::Contacts(9, 9));
    }

    // No asset at all is no error: the built-in set, said once at info level.
    std::filesystem::remove(folder.Path() / "Parameters" / "PhysicsLayers.json");
    Lines().clear();
    Layers::Reload();
    // Capture drops the info line, so this asserts only that no warning or error was logged.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Layers::NameToLayer("Trigger"), 10);
}

} // namespace
