/*
 * Exercises the JSON asset layer from both ends: templates are instantiated into a world and
 * inspected, records are loaded through Assets::Load, and broken data must raise an AssetError
 * carrying a file, a JSON pointer and a message. The small components and records at the top list
 * their fields in Serialize, and the registration macros tie them to the "$type" strings used in
 * JSON. Many expected values live in data files below the test assets folder, so a test and its
 * file have to change together. The later tests build JSON inline or write it to a temporary
 * folder instead.
 */
#include <fstream>
#include <functional>

#include <gmock/gmock.h>

#include "Platform/AssetError.h"
#include "Platform/AssetPath.h"
#include "Platform/Assets.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "PlatformTestSupport.h"
#include "TempDir.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace PlatformTests {

// Serves as the thing references point at. Its id lets a test tell which object a reference or a
// patch reached, and it is optional, so JSON may leave it out.
class TestTarget : public Component {
public:
    std::string id;
    void Serialize(FieldReader& r) override { r.Optional("id", id); }
};

// Holds one field of each kind a component can read from a template: a plain number, an integer, a
// reference to a component, a reference to an object and an asset path.
class TestMover : public Component {
public:
    float speed = 0;
    // Optional in Serialize, so this default is what remains when the JSON does not mention lives.
    int lives = 1;
    Ref<TestTarget> target;
    Ref<GameObject> anchor;
    AssetPath effect;
    // Calling the reader directly makes a field required, while Optional tolerates its absence.
    // Only speed is required here, which the MissingField case relies on. A key in the JSON that
    // is not named here is reported as unknown.
    void Serialize(FieldReader& r) override {
        r("speed", speed).Optional("lives", lives).Optional("target", target).Optional("anchor", anchor);
        r.Optional("effect", effect);
    }
};

PLATFORM_REGISTER_COMPONENT(TestTarget);
PLATFORM_REGISTER_COMPONENT(TestMover);

// Base of a polymorphic record. Serialize is virtual because the owner holds only a shared_ptr to
// TestShape, yet the fields of the derived type must be read.
struct TestShape {
    virtual ~TestShape() = default;
    virtual void Serialize(FieldReader&) {}
};

struct TestCircle : TestShape {
    float radius = 0;
    void Serialize(FieldReader& r) override { r("radius", radius); }
};

// Names the base first and the concrete type second. JSON then picks the type through "$type"; a
// name that was not registered, such as TestSquare, fails with "unknown type".
PLATFORM_REGISTER_TYPE(TestShape, TestCircle);

// Innermost of three nested records (TestStats, TestBand, TestSpan). The depth makes errors prove
// that each level adds its own segment, as in "/band/span/low".
struct TestSpan {
    float low = 0;
    float high = 0;
    void Serialize(FieldReader& r) { r("low", low).Optional("high", high); }
};

struct TestBand {
    TestSpan span;
    void Serialize(FieldReader& r) { r("span", span); }
};

// Record type for the Assets::Load tests. The first three fields are required, the others
// optional; but once band is present, its span and the low inside it are required in turn.
struct TestStats {
    int health = 0;
    float speed = 0;
    std::vector<std::string> tags;
    Color tint;
    std::shared_ptr<TestShape> shape;
    TestBand band;
    void Serialize(FieldReader& r) {
        r("health", health)("speed", speed)("tags", tags).Optional("tint", tint).Optional("shape", shape);
        r.Optional("band", band);
    }
};

} // namespace PlatformTests

namespace {

using namespace PlatformTests;

using PlatformAssets = PlatformWorld;

// Returns null both when the path finds no object and when the object found has no TestTarget, so
// callers that read the id depend on both being there.
TestTarget* TargetAt(GameObject* root, std::string_view path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<TestTarget>() : nullptr;
}

TEST_F(PlatformAssets, TemplateIsBuiltWithFieldsTransformsAndReferences) {
    const glm::vec3 at(10, 0, 0);
    GameObject* turret = Instantiate("Platform/Templates/Turret", at, glm::quat(1, 0, 0, 0));
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->Name(), "Turret");
    EXPECT_EQ(turret->Layer(), 3);
    EXPECT_EQ(turret->transform()->Position(), at);

    auto* mover = turret->GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->lives, 1);
    // Asserted before the comparison below, because two null pointers would compare equal and hide
    // an unresolved reference.
    ASSERT_TRUE(mover->target);
    EXPECT_EQ(mover->target.Get(), TargetAt(turret, "Barrel/Tip"));
    EXPECT_EQ(mover->target->id, "tip");
    EXPECT_EQ(mover->anchor.Get(), turret->transform()->Find("Base")->gameObject());

    Transform* base = turret->transform()->Find("Base");
    EXPECT_EQ(base->LocalPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(base->LocalScale(), glm::vec3(2));
    // The root stands at x = 10, so Barrel and Tip together have to contribute one unit along x
    // and nothing along y or z. The tolerance absorbs rounding in the combined transforms.
    const glm::vec3 tip = turret->transform()->Find("Barrel/Tip")->Position();
    EXPECT_NEAR(tip.x, 11, 1e-5);
    EXPECT_NEAR(tip.y, 0, 1e-5);
    EXPECT_NEAR(tip.z, 0, 1e-5);
}

// Both objects come from the same template, so a reference resolved once and shared would make the
// second turret point into the first.
TEST_F(PlatformAssets, EachInstanceReferencesItsOwnObjects) {
    GameObject* first = Instantiate("Platform/Templates/Turret");
    GameObject* second = Instantiate("Platform/Templates/Turret");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetComponent<TestMover>()->target.Get(), TargetAt(first, "Barrel/Tip"));
    EXPECT_EQ(second->GetComponent<TestMover>()->target.Get(), TargetAt(second, "Barrel/Tip"));
    // Removing the first turret must not clear the second one's reference, which it would if that
    // reference led into the destroyed tree.
    DestroyImmediate(first);
    EXPECT_TRUE(second->GetComponent<TestMover>()->target);
}

TEST_F(PlatformAssets, PatchesChangeOnlyTheFieldsTheyName) {
    GameObject* heavy = Instantiate("Platform/Templates/HeavyTurret");
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->Name(), "HeavyTurret");
    auto* mover = heavy->GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(mover->speed, 5);
    // Lives and target are checked next to speed because a patch of one field must leave its
    // neighbours as the base template set them.
    EXPECT_EQ(mover->lives, 1);
    EXPECT_EQ(mover->target.Get(), TargetAt(heavy, "Barrel/Tip"));
    EXPECT_EQ(TargetAt(heavy, "Decoy")->id, "patched");

    // The patched template is untouched.
    GameObject* plain = Instantiate("Platform/Templates/Turret");
    // This turret is made after the patched one. If patching wrote into the loaded data of the
    // base template, the 5 and "patched" seen above would turn up here.
    EXPECT_FLOAT_EQ(plain->GetComponent<TestMover>()->speed, 2.5f);
    EXPECT_EQ(TargetAt(plain, "Decoy")->id, "decoy");
}

// The squad's own reference starts from the squad root and passes through a child ("Right/Decoy"),
// while Left and Right each resolve the same "Barrel/Tip" below themselves. The differing ids show
// that a change made to the right one does not reach the left.
TEST_F(PlatformAssets, NestedTemplatesResolveReferencesWithinTheirOwnInstance) {
    GameObject* squad = Instantiate("Platform/Templates/Squad");
    ASSERT_NE(squad, nullptr);
    GameObject* left = squad->transform()->Find("Left")->gameObject();
    GameObject* right = squad->transform()->Find("Right")->gameObject();
    EXPECT_EQ(squad->GetComponent<TestMover>()->target.Get(), TargetAt(squad, "Right/Decoy"));
    EXPECT_EQ(left->GetComponent<TestMover>()->target.Get(), TargetAt(left, "Barrel/Tip"));
    EXPECT_EQ(right->GetComponent<TestMover>()->target.Get(), TargetAt(right, "Barrel/Tip"));
    EXPECT_EQ(TargetAt(left, "Barrel/Tip")->id, "tip");
    EXPECT_EQ(TargetAt(right, "Barrel/Tip")->id, "right tip");
}

TEST_F(PlatformAssets, InstantiatingUnderAParentKeepsTheWorldPoseGiven) {
    GameObject* holder = Make("Holder");
    // The parent is moved off the origin so that world and local positions differ; at the origin a
    // pose wrongly applied as local would pass unnoticed.
    holder->transform()->SetPosition(glm::vec3(0, 5, 0));
    GameObject* plain =
        Instantiate("Platform/Templates/Plain", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), holder->transform());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Parent(), holder);
    EXPECT_EQ(plain->Name(), "Plain");
    EXPECT_EQ(plain->transform()->Position(), glm::vec3(1, 2, 3));
    // The world height of 2 under a parent at height 5 gives 2 - 5 = -3 locally, while x and z are
    // unchanged because the parent has none.
    EXPECT_EQ(plain->transform()->LocalPosition(), glm::vec3(1, -3, 3));
}

// One row of expectations, used by the template suite and the record suite alike.
struct BrokenCase {
    // Becomes the suffix of the test name, so it must be unique within its suite and limited to
    // letters, digits and underscores.
    const char* name;
    const char* asset;
    // The file named by the error, when it is not the asset itself.
    const char* file;
    // Compared exactly, unlike the message, which only has to occur somewhere in the reported
    // text.
    const char* pointer;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Turns an asset name into the label an error shows. For BrokenNestedTemplate the file member
// wins, giving "assets/Platform/Broken/MistypedField.json", since the fault lies in the nested
// file and not in the one that was asked for.
std::string FileOf(const BrokenCase& c) { return "assets/" + std::string(c.file ? c.file : c.asset) + ".json"; }

class PlatformAssetsBrokenTemplate : public PlatformWorld, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PlatformAssetsBrokenTemplate, ErrorNamesTheFileAndTheJsonPointer) {
    const BrokenCase& c = GetParam();
    try {
        Instantiate(c.asset);
        // FAIL returns from the test body, so the checks below run only after an AssetError was
        // caught. An exception of another type escapes and is reported by GoogleTest as a failure.
        FAIL() << "no error for " << c.asset;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), FileOf(c));
        EXPECT_EQ(e.JsonPath(), c.pointer);
        EXPECT_THAT(e.Message(), HasSubstr(c.message));
        // The text of what() has to name the file too, for handlers that see only a
        // std::exception.
        EXPECT_THAT(e.what(), HasSubstr(FileOf(c)));
    }
    // Nothing half-built is left behind.
    EXPECT_EQ(base->RootCount(), 0);
}

// Pointers index arrays from 0: "/children/0/components/1/speed" is the speed of the second
// component of the first child. A missing field is reported at the place where it should have
// been, but a missing "$type" at the component that lacks it. Patches are addressed through the
// "set" array, whose entries name their target by path and "$type". SelfNested expects a depth
// limit to end the recursion with an ordinary error.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformAssetsBrokenTemplate,
    ::testing::Values(
        BrokenCase{"InvalidJson", "Platform/Broken/InvalidJson", nullptr, "", "line 3, column"},
        BrokenCase{"MissingField", "Platform/Broken/MissingField", nullptr, "/children/0/components/1/speed",
                   "missing field 'speed'"},
        BrokenCase{"MistypedField", "Platform/Broken/MistypedField", nullptr, "/components/0/speed",
                   "expected number, found string"},
        BrokenCase{"UnknownField", "Platform/Broken/UnknownField", nullptr, "/components/0/sped",
                   "unknown field 'sped'"},
        BrokenCase{"UnknownComponent", "Platform/Broken/UnknownComponent", nullptr, "/components/1/$type",
                   "unknown component type 'TestMoverr'"},
        BrokenCase{"MissingType", "Platform/Broken/MissingType", nullptr, "/components/0", "missing \"$type\""},
        BrokenCase{"DanglingReference", "Platform/Broken/DanglingReference", nullptr, "/children/1/components/0/target",
                   "no object at 'Barrel/Tpi'"},
        BrokenCase{"ReferenceOfWrongType", "Platform/Broken/ReferenceOfWrongType", nullptr, "/components/0/target",
                   "object 'Empty' has no TestTarget"},
        BrokenCase{"MissingNestedTemplate", "Platform/Broken/MissingNestedTemplate", nullptr, "/children/1/template",
                   "no template named 'Platform/Templates/NoSuchTemplate'"},
        BrokenCase{"BrokenNestedTemplate", "Platform/Broken/BrokenNestedTemplate", "Platform/Broken/MistypedField",
                   "/components/0/speed", "expected number"},
        BrokenCase{"SelfNested", "Platform/Broken/SelfNested", nullptr, "", "nest too deeply"},
        BrokenCase{"UnknownNodeField", "Platform/Broken/UnknownNodeField", nullptr, "/children/0/positon",
                   "unknown field 'positon'"},
        BrokenCase{"BadVector", "Platform/Broken/BadVector", nullptr, "/position", "expected an array of 3 numbers"},
        BrokenCase{"LayerOutOfRange", "Platform/Broken/LayerOutOfRange", nullptr, "/layer", "layer must be 0 to 31"},
        BrokenCase{"PatchMissingObject", "Platform/Broken/PatchMissingObject", nullptr, "/set/0/path",
                   "no object at 'Barrel/Nozzle'"},
        BrokenCase{"PatchMissingComponent", "Platform/Broken/PatchMissingComponent", nullptr, "/set/0/$type",
                   "object 'Base' has no TestTarget"},
        BrokenCase{"PatchUnknownField", "Platform/Broken/PatchUnknownField", nullptr, "/set/0/speeed",
                   "unknown field 'speeed'"},
        BrokenCase{"DanglingAssetPath", "Platform/Broken/DanglingAssetPath", nullptr, "/components/0/effect",
                   "no asset named 'Platform/VFX/Nothing'"},
        BrokenCase{"MissingAsset", "Platform/Templates/Nothing", nullptr, "", "asset not found"},
        BrokenCase{"UnsafeName", "../Platform/Templates/Turret", nullptr, "", "not a valid asset name"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Needs a class of its own because GoogleTest runs every TEST_P of a fixture with all of its
// cases, and these names hold records, not templates.
class PlatformAssetsBrokenRecord : public PlatformWorld, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PlatformAssetsBrokenRecord, ErrorNamesTheFileAndTheJsonPointer) {
    const BrokenCase& c = GetParam();
    try {
        Assets::Load<TestStats>(c.asset);
        FAIL() << "no error for " << c.asset;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), FileOf(c));
        EXPECT_EQ(e.JsonPath(), c.pointer);
        EXPECT_THAT(e.Message(), HasSubstr(c.message));
    }
}

// In a JSON pointer a slash inside a key is written "~1", so the key "hi/gh" appears as
// "/band/span/hi~1gh" while the message shows it unescaped. "/tags/1" is the second tag.
// StatsOverflow expects a number that does not fit the int to be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(Cases, PlatformAssetsBrokenRecord,
                         ::testing::Values(BrokenCase{"MissingField", "Platform/Records/StatsMissing", nullptr,
                                                      "/health", "missing field 'health'"},
                                           BrokenCase{"MistypedElement", "Platform/Records/StatsMistyped", nullptr,
                                                      "/tags/1", "expected string, found integer"},
                                           BrokenCase{"UnknownType", "Platform/Records/StatsUnknownShape", nullptr,
                                                      "/shape/$type", "unknown type 'TestSquare'"},
                                           BrokenCase{"IntegerOutOfRange", "Platform/Records/StatsOverflow", nullptr,
                                                      "/health", "out of range"},
                                           BrokenCase{"TypoInPolymorphicRecord", "Platform/Records/StatsTypo", nullptr,
                                                      "/shape/raduis", "unknown field 'raduis'"},
                                           // Records inside records spell out their whole path.
                                           BrokenCase{"MistypedInNestedRecord", "Platform/Records/StatsBandMistyped",
                                                      nullptr, "/band/span/low", "expected number, found string"},
                                           BrokenCase{"MissingInNestedRecord", "Platform/Records/StatsBandMissing",
                                                      nullptr, "/band/span/low", "missing field 'low'"},
                                           BrokenCase{"TypoInNestedRecord", "Platform/Records/StatsBandTypo", nullptr,
                                                      "/band/span/hi~1gh", "unknown field 'hi/gh'"},
                                           BrokenCase{"NestedRecordNotAnObject", "Platform/Records/StatsBandNumber",
                                                      nullptr, "/band/span", "expected object, found integer"},
                                           BrokenCase{"MissingAsset", "Platform/Records/Nothing", nullptr, "",
                                                      "asset not found"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PlatformAssets, RecordsAreReadCachedAndOptional) {
    auto stats = Assets::Load<TestStats>("Platform/Records/Stats");
    EXPECT_EQ(stats->health, 120);
    EXPECT_FLOAT_EQ(stats->speed, 3.5f);
    EXPECT_THAT(stats->tags, ElementsAre("fast", "small"));
    EXPECT_FLOAT_EQ(stats->tint.r, 1.0f);
    // A green of 128 on a scale of 0 to 255 is about 0.502, hence the division and the tolerance.
    EXPECT_NEAR(stats->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(stats->tint.b, 0.0f);
    // The cast succeeds only if "$type" produced the concrete class; a plain TestShape would have
    // no radius to read.
    auto* circle = dynamic_cast<TestCircle*>(stats->shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius, 2);
    EXPECT_FLOAT_EQ(stats->band.span.low, 0.5f);
    EXPECT_FLOAT_EQ(stats->band.span.high, 4);

    // Compares pointers, so the second load must hand out the very same object and not an equal
    // copy.
    EXPECT_EQ(Assets::Load<TestStats>("Platform/Records/Stats"), stats);
    EXPECT_EQ(Assets::TryLoad<TestStats>("Platform/Records/Nothing"), nullptr);
    // TryLoad turns only absence into null. A file that exists but is broken still throws, so the
    // mistake is not taken for a missing asset.
    EXPECT_THROW(Assets::TryLoad<TestStats>("Platform/Records/StatsMissing"), AssetError);
}

TEST_F(PlatformAssets, NamesAreRelativePathsInsideTheAssetsFolder) {
    EXPECT_TRUE(Assets::Exists("Platform/Templates/Turret"));
    EXPECT_FALSE(Assets::Exists("Platform/Templates/Nothing"));
    // Several of these would lead to the existing Turret file if handed to the file system, so
    // they must be rejected for their spelling and not because no file is found.
    for (const char* bad : {"", "/etc/passwd", "Platform/../Platform/Templates/Turret", "Platform//Templates/Turret",
                            "Platform\\Templates\\Turret", "./Platform/Templates/Turret"})
        EXPECT_FALSE(Assets::Exists(bad)) << bad;
    EXPECT_EQ(Assets::Label("Platform/Templates/Turret"), "assets/Platform/Templates/Turret.json");

    std::vector<std::string> names;
    Assets::ListAll(names, "Platform/Templates");
    // ElementsAre also checks the order, so names must come back sorted, and a template added to
    // that folder has to be added to this list.
    EXPECT_THAT(names,
                ElementsAre("Platform/Templates/HeavyTurret", "Platform/Templates/Plain",
                            "Platform/Templates/ProbeTree", "Platform/Templates/Squad", "Platform/Templates/Turret"));
}

TEST_F(PlatformAssets, FailedBuildUnderAParentLeavesNothingUnderIt) {
    GameObject* holder = Make("Holder");
    // A valid child sits beside the unknown component type, so objects may already exist when the
    // build fails and must be removed again.
    auto json = std::make_shared<const nlohmann::json>(
        nlohmann::json::parse(R"({"children": [{"name": "Part"}], "components": [{"$type": "NoSuchType"}]})"));
    // Built straight from JSON and outside EXPECT_THROW: the constructor has to accept the bad
    // type, and the error must come from Instantiate.
    const Template unchecked("Platform/Unchecked", json);
    EXPECT_THROW(Instantiate(unchecked, holder->transform()), AssetError);
    EXPECT_TRUE(holder->Children().empty());
    EXPECT_THROW(Instantiate(unchecked), AssetError);
    // The one remaining root is the holder. Leftovers of the second attempt, which had no parent,
    // would raise this count, while those of the first would show among the holder's children.
    EXPECT_EQ(base->RootCount(), 1);
}

TEST_F(PlatformAssets, ObjectReferencesOutsideTemplatesAreRefused) {
    struct WithRef {
        Ref<GameObject> other;
        void Serialize(FieldReader& r) { r("other", other); }
    };
    const nlohmann::json json = nlohmann::json::parse(R"({"other": "Somewhere"})");
    // The context gets just a file label here, with no template being built, so there are no
    // objects among which "Somewhere" could be looked up.
    ReadContext ctx{"assets/Inline.json"};
    WithRef record;
    try {
        JsonRead<WithRef>::Read(json, record, ctx, "");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.JsonPath(), "/other");
        EXPECT_THAT(e.Message(), HasSubstr("templates and scenes only"));
    }
}

TEST_F(PlatformAssets, RecordsWithManyFieldsStillCatchUnknownOnes) {
    // More fields than the reader keeps in place: the rest must be remembered too.
    struct Wide {
        int values[40] = {};
        void Serialize(FieldReader& r) {
            // Built once and kept for the rest of the program, so the c_str() pointers passed to
            // the reader stay valid however long it remembers them.
            static const std::vector<std::string> keys = [] {
                std::vector<std::string> k;
                for (int i = 0; i < 40; ++i) k.push_back("f" + std::to_string(i));
                return k;
            }();
            for (int i = 0; i < 40; ++i) r.Optional(keys[static_cast<size_t>(i)].c_str(), values[i]);
        }
    };
    nlohmann::json json;
    // Each field gets its own value (f7 holds 21), so a value landing in the wrong slot is
    // noticed.
    for (int i = 0; i < 40; ++i) json["f" + std::to_string(i)] = i * 3;
    ReadContext ctx{"assets/Inline.json"};
    Wide record;
    JsonRead<Wide>::Read(json, record, ctx, "");
    for (int i = 0; i < 40; ++i) EXPECT_EQ(record.values[i], i * 3) << i;

    // Extends the known key "f7" by one letter, so a check that compared only the beginning of a
    // key would let it through.
    json["f7x"] = 1;
    try {
        JsonRead<Wide>::Read(json, record, ctx, "");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.JsonPath(), "/f7x");
        EXPECT_THAT(e.Message(), HasSubstr("unknown field 'f7x'"));
    }
}

TEST_F(PlatformAssets, ExistenceIsAskedOfTheCurrentFolderAfterARootChange) {
    // Loaded data answers Exists without the disk; it must not outlive its folder.
    TempDir first, second;
    std::filesystem::create_directories(first.Path() / "Probe");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before it is read below.
    std::ofstream(first.Path() / "Probe/Thing.json") << R"({"value": 1})";
    Assets::SetRoot(first.Path());
    // Loading first is essential: it puts the entry in memory, which is what could wrongly answer
    // for the second folder later.
    ASSERT_EQ(Assets::Json("Probe/Thing")->at("value"), 1);
    EXPECT_TRUE(Assets::Exists("Probe/Thing"));
    Assets::SetRoot(second.Path());
    // Kept in a variable so that the root is restored before the result is judged.
    const bool existsElsewhere = Assets::Exists("Probe/Thing");
    // The root is set through a static call and is not tied to this test, so it goes back to the
    // test data for whatever loads next.
    Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
    EXPECT_FALSE(existsElsewhere);
}

} // namespace
