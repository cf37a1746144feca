/*
 * Loads materials and templates from JSON assets and checks both what they produce and how their
 * errors are reported. Good assets are compared field by field. Two parameterized suites each load
 * one broken asset per case and match the AssetError's file, JSON path and message, so a loader
 * change that moves or rewords an error shows up here. The last tests follow template values into
 * a MeshRenderer, then feed its setters bad values, which are logged instead of thrown.
 */
#include <gmock/gmock.h>

#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/MaterialRef.h"
#include "Platform/Rendering/MeshRenderer.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using ::testing::HasSubstr;

namespace {

using RenderingMaterials = PlatformTests::PlatformWorld;

TEST_F(RenderingMaterials, LoadsItsFieldsAndIsNamedAfterItsFile) {
    auto stone = Assets::Load<Material>("Materials/Stone");
    EXPECT_EQ(stone->Name(), "Stone");
    EXPECT_EQ(stone->color, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(stone->emission, (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(stone->smoothness, 0.1f);
    EXPECT_FALSE(stone->transparent);
    EXPECT_EQ(stone->texture, MaterialTexture::Noise);

    auto mist = Assets::Load<Material>("Materials/Mist");
    EXPECT_TRUE(mist->transparent);
    // 0x66 is 102, so the expected alpha is 102 / 255 = 0.4.
    EXPECT_NEAR(mist->color.a, 0x66 / 255.0f, 1e-6);
    EXPECT_EQ(mist->texture, MaterialTexture::None);

    // An explicit name wins over the file's.
    EXPECT_EQ(Assets::Load<Material>("Materials/Plate")->Name(), "SKELETON_TEXTURE_Plate");
    // One record for everyone who names it.
    EXPECT_EQ(Assets::Load<Material>("Materials/Stone"), stone);
}

// One broken file and the error it must cause. The name serves as both the file name under
// Materials/Broken and the test's suffix, so it must be unique and use only characters GoogleTest
// accepts in test names. The pointer is matched in full, the message only as a substring.
struct BrokenMaterial {
    const char* name;
    const char* pointer;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it, failures would print the struct as raw bytes.
void PrintTo(const BrokenMaterial& c, std::ostream* os) { *os << c.name; }

class RenderingBrokenMaterial : public PlatformTests::PlatformWorld,
                                public ::testing::WithParamInterface<BrokenMaterial> {};

TEST_P(RenderingBrokenMaterial, ErrorNamesTheFileAndTheField) {
    const BrokenMaterial& c = GetParam();
    const std::string asset = std::string("Materials/Broken/") + c.name;
    try {
        Assets::Load<Material>(asset);
        // Reached only when the load succeeds. FAIL records the failure and returns from the test,
        // so a missing error can't pass silently.
        FAIL() << "no error for " << asset;
    } catch (const AssetError& e) {
        // For TooSmooth this is "assets/Materials/Broken/TooSmooth.json": the error carries the
        // full path with its extension, although Load was given neither the root folder nor the
        // extension.
        EXPECT_EQ(e.File(), "assets/" + asset + ".json");
        EXPECT_EQ(e.JsonPath(), c.pointer);
        EXPECT_THAT(e.Message(), HasSubstr(c.message));
    }
}

// The lambda names each test after its case instead of its index, so adding or reordering cases
// leaves the other test names unchanged. For MissingColor the path points at a field that is
// absent from the file.
INSTANTIATE_TEST_SUITE_P(Cases, RenderingBrokenMaterial,
                         ::testing::Values(BrokenMaterial{"MissingColor", "/color", "missing field 'color'"},
                                           BrokenMaterial{"TooSmooth", "/smoothness", "0..1"},
                                           BrokenMaterial{"BrightColor", "/color", "0..1"},
                                           BrokenMaterial{"BadHex", "/color", "#RRGGBB"},
                                           BrokenMaterial{"NegativeEmission", "/emission", "not negative"},
                                           BrokenMaterial{"UnknownTexture", "/texture", "unknown value 'marble'"},
                                           BrokenMaterial{"EmptyName", "/name", "must not be empty"},
                                           BrokenMaterial{"MistypedFlag", "/transparent", "expected boolean"},
                                           BrokenMaterial{"UnknownField", "/shine", "unknown field 'shine'"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Broken references and renderer fields, reported against the template that holds them.
struct BrokenRendererTemplate {
    const char* name;
    const char* file; // when the error is in another file than the template
    // Relative to the file in which the error lies, so with a file set it is a path inside that
    // file, not inside the template.
    const char* pointer;
    const char* message;
};
void PrintTo(const BrokenRendererTemplate& c, std::ostream* os) { *os << c.name; }

// A fixture of its own, because a GoogleTest fixture has a single parameter type and these cases
// carry the extra file field.
class RenderingBrokenTemplate : public PlatformTests::PlatformWorld,
                                public ::testing::WithParamInterface<BrokenRendererTemplate> {};

TEST_P(RenderingBrokenTemplate, ErrorNamesTheFileAndTheField) {
    const BrokenRendererTemplate& c = GetParam();
    const std::string asset = std::string("Platform/Broken/") + c.name;
    try {
        Instantiate(asset);
        FAIL() << "no error for " << asset;
    } catch (const AssetError& e) {
        // A null file means the template itself is at fault. The BrokenMaterial case instead
        // expects "assets/Materials/Broken/TooSmooth.json", since its template only refers to the
        // bad material.
        EXPECT_EQ(e.File(), "assets/" + (c.file ? std::string(c.file) : asset) + ".json");
        EXPECT_EQ(e.JsonPath(), c.pointer);
        EXPECT_THAT(e.Message(), HasSubstr(c.message));
    }
    // Runs only after the expected throw, because FAIL returns early. A failed Instantiate must
    // leave no partly built object among the roots.
    EXPECT_EQ(base->RootCount(), 0);
}

// Indices in the paths count from zero: "/components/0/materials/1" is the second material slot of
// the template's first component.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderingBrokenTemplate,
    ::testing::Values(
        BrokenRendererTemplate{"DanglingMaterial", nullptr, "/components/0/materials/1",
                               "no material 'Materials/Nothing' (assets/Materials/Nothing.json)"},
        BrokenRendererTemplate{"NotAMaterial", nullptr, "/components/0/materials/0", "like \"Materials/Wall\""},
        BrokenRendererTemplate{"MistypedMaterial", nullptr, "/components/0/materials/0", "expected string"},
        BrokenRendererTemplate{"BrokenMaterial", "Materials/Broken/TooSmooth", "/smoothness", "0..1"},
        BrokenRendererTemplate{"FlatBox", nullptr, "/components/0/size", "only a flat shape's height may be 0"},
        BrokenRendererTemplate{"UnknownShape", nullptr, "/components/0/shape", "unknown value 'Pyramid'"},
        BrokenRendererTemplate{"FullRing", nullptr, "/components/0/innerRadius", "fraction of the outer radius"},
        BrokenRendererTemplate{"EmptySprite", nullptr, "/components/0/size", "finite and positive"},
        BrokenRendererTemplate{"DarkLight", nullptr, "/components/0/intensity", "must be a number >= 0"},
        BrokenRendererTemplate{"NegativeTrailTime", nullptr, "/components/0/time", "not negative"},
        BrokenRendererTemplate{"TinyTrail", nullptr, "/components/0/maxPoints", "2..4096"},
        BrokenRendererTemplate{"InstantParticles", nullptr, "/components/0/duration", "must be positive"},
        BrokenRendererTemplate{"NegativeBurst", nullptr, "/components/0/burstCount", "must not be negative"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RenderingMaterials, MeshFieldsAndEmptySlotsComeFromTheTemplate) {
    GameObject* soldier = Instantiate("Platform/Rendering/Soldier");
    auto* body = soldier->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->Shape(), PrimitiveShape::Capsule);
    EXPECT_EQ(body->Size(), glm::vec3(0.6f, 1.8f, 0.6f));
    EXPECT_EQ(body->Offset(), glm::vec3(0, 0.9f, 0));
    EXPECT_EQ(body->SharedMaterial()->Name(), "skeleton_texture_red");
    EXPECT_TRUE(body->IsVisible());
    EXPECT_TRUE(body->CastsShadows());
    // The unit box maps onto the capsule's box: its top corner lands on size / 2 + offset.
    const glm::vec4 corner = body->LocalMatrix() * glm::vec4(0.5f, 0.5f, 0.5f, 1);
    // 0.5 * 1.8 + 0.9 = 1.8, and the bottom face lands at -0.9 + 0.9 = 0, so the capsule stands on
    // its origin. The w of 1 above is what lets the matrix apply the offset.
    EXPECT_NEAR(corner.y, 1.8f, 1e-5);
    // 0.5 * 0.6 + 0 = 0.3.
    EXPECT_NEAR(corner.x, 0.3f, 1e-5);

    auto* ground = soldier->transform()->Find("Ground")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(ground->Shape(), PrimitiveShape::Ring);
    EXPECT_FLOAT_EQ(ground->InnerRadius(), 0.7f);
    EXPECT_FALSE(ground->IsVisible());
    // null and "" are empty slots, kept in place.
    ASSERT_EQ(ground->SharedMaterials().size(), 3u);
    EXPECT_EQ(ground->SharedMaterials()[0], nullptr);
    EXPECT_EQ(ground->SharedMaterials()[1], nullptr);
    EXPECT_EQ(ground->SharedMaterials()[2]->Name(), "Mist");
    // SharedMaterial reads the first slot as it is; it doesn't skip ahead to Mist in the third.
    EXPECT_EQ(ground->SharedMaterial(), nullptr);
}

TEST_F(RenderingMaterials, BadValuesFromCodeAreReportedAndIgnored) {
    GameObject* o = Make("Cube");
    auto* mesh = o->AddComponent<MeshRenderer>();
    // A valid size goes in first, so the check below can tell a rejected write from one that
    // resets the size to a default.
    mesh->SetSize({2, 3, 4});
    mesh->SetSize({1, -1, 1});
    // NaN needs its own case because every ordered comparison with it is false, so a plain "is it
    // <= 0" test would let it through.
    mesh->SetSize({1, std::numeric_limits<float>::quiet_NaN(), 1});
    EXPECT_EQ(mesh->Size(), glm::vec3(2, 3, 4));
    mesh->SetInnerRadius(1.5f);
    // Nothing has set the radius before, so 0.8 is the value a new renderer starts with.
    EXPECT_FLOAT_EQ(mesh->InnerRadius(), 0.8f);
    EXPECT_TRUE(PlatformTests::LoggedContains("MeshRenderer on 'Cube'"));
    // Slot writes outside the slots change nothing.
    EXPECT_FALSE(mesh->SetSharedMaterialAt(0, Assets::Load<Material>("Materials/Stone")));
    // A new renderer has no slots, which is why the indexed write to slot 0 was refused; this call
    // creates the slot.
    mesh->SetSharedMaterial(Assets::Load<Material>("Materials/Stone"));
    EXPECT_EQ(mesh->SharedMaterials().size(), 1u);
}

} // namespace
