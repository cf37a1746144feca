/*
 * Checks that ReplaceMaterialSlots swaps the materials whose names begin with a prefix, throughout
 * an object's hierarchy, and returns how many slots it changed. The tests instantiate the same
 * soldier template, replace slots and compare the names left in them, which also shows that
 * instances do not share their slot lists. The last test follows the global list of enabled
 * renderers as objects are activated, disabled and destroyed.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "Platform/Assets.h"
#include "Platform/Rendering/MaterialSlots.h"
#include "Platform/Rendering/MeshRenderer.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;

namespace {

// A soldier: a tintable body, a plain head, an inactive weapon whose blade has a
// plain and a tintable slot (named in capitals), a tintable sprite marker and a
// ground ring with empty slots.
class RenderingSlots : public PlatformTests::PlatformWorld {
protected:
    static MaterialRef M(const char* name) { return Assets::Load<Material>(std::string("Materials/") + name); }

    // An empty path means the root itself. A path that leads nowhere gives null, so a misspelt one
    // does not crash here but in whatever uses the result.
    static Renderer* At(GameObject* root, std::string_view path) {
        Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<Renderer>() : nullptr;
    }
    // Joins the slot names with commas in slot order and writes an empty slot as '-', so one
    // string shows both the count and the contents: the ring reads '-,-,Mist'. The path must lead
    // to a renderer, as the result of At is used unchecked.
    static std::string SlotNames(GameObject* root, std::string_view path) {
        std::string out;
        for (const MaterialRef& m : At(root, path)->SharedMaterials())
            out += (out.empty() ? "" : ",") + (m ? m->Name() : "-");
        return out;
    }

    MaterialRef blue = M("skeleton_texture_blue");
    MaterialRef green = M("skeleton_texture_green");
};

TEST_F(RenderingSlots, TintableSlotsAreReplacedInactiveChildrenIncludedSpritesSkipped) {
    GameObject* soldier = Instantiate("Platform/Rendering/Soldier");
    ASSERT_FALSE(soldier->transform()->Find("Weapon")->gameObject()->ActiveInHierarchy());
    At(soldier, "Head")->SetEnabled(false);

    // The two are the body and the second blade slot. The blade counts although its weapon is
    // inactive, while the marker keeps its red material although the name matches, because it is a
    // sprite.
    EXPECT_EQ(ReplaceMaterialSlots(soldier, "skeleton_texture_", blue), 2);
    EXPECT_EQ(SlotNames(soldier, ""), "skeleton_texture_blue");
    EXPECT_EQ(SlotNames(soldier, "Head"), "Stone");
    EXPECT_EQ(SlotNames(soldier, "Weapon/Blade"), "Stone,skeleton_texture_blue");
    EXPECT_EQ(SlotNames(soldier, "Marker"), "skeleton_texture_red");
    EXPECT_EQ(SlotNames(soldier, "Ground"), "-,-,Mist");

    // Team to team: the new material carries the prefix too.
    EXPECT_EQ(ReplaceMaterialSlots(soldier, "skeleton_texture_", green), 2);
    EXPECT_EQ(SlotNames(soldier, "Weapon/Blade"), "Stone,skeleton_texture_green");
    EXPECT_EQ(At(soldier, "")->SharedMaterial(), green);
}

TEST_F(RenderingSlots, PrefixMatchesOrdinallyIgnoringCase) {
    struct Case {
        const char* prefix;
        int replaced;
    };
    // The counts follow from the names: 'Skeleton_Texture_R' fits just the red body,
    // 'skeleton_texture_plate' just the blade slot named in capitals. A space does not stand for
    // an underscore, and a prefix longer than the name cannot match.
    for (const Case& c : {Case{"skeleton_texture_", 2}, Case{"SKELETON_TEXTURE_", 2}, Case{"Skeleton_Texture_R", 1},
                          Case{"skeleton_texture_plate", 1}, Case{"skeleton texture", 0},
                          Case{"skeleton_texture_red_and_more", 0}, Case{"", 5}}) {
        // A new soldier for each case, since slots replaced earlier would carry the blue name: the
        // prefix ending in 'R' would then find 0 instead of 1.
        GameObject* soldier = Instantiate("Platform/Rendering/Soldier");
        EXPECT_EQ(ReplaceMaterialSlots(soldier, c.prefix, blue), c.replaced) << "prefix '" << c.prefix << "'";
        DestroyImmediate(soldier);
    }
}

TEST_F(RenderingSlots, NothingHappensWithoutAMaterialOrARoot) {
    GameObject* soldier = Instantiate("Platform/Rendering/Soldier");
    // A null material means no work at all; it does not empty the matching slots.
    EXPECT_EQ(ReplaceMaterialSlots(soldier, "skeleton_texture_", nullptr), 0);
    EXPECT_EQ(SlotNames(soldier, ""), "skeleton_texture_red");
    EXPECT_EQ(ReplaceMaterialSlots(nullptr, "skeleton_texture_", blue), 0);
}

TEST_F(RenderingSlots, InstancesOfOneTemplateKeepTheirOwnSlots) {
    GameObject* first = Instantiate("Platform/Rendering/Soldier");
    GameObject* second = Instantiate("Platform/Rendering/Soldier");
    ReplaceMaterialSlots(first, "skeleton_texture_", blue);
    // This list is longer than the one slot the head came with, so the size of a slot list belongs
    // to the instance as well as its contents.
    At(first, "Head")->SetSharedMaterials({green, nullptr});

    EXPECT_EQ(SlotNames(first, ""), "skeleton_texture_blue");
    EXPECT_EQ(SlotNames(first, "Head"), "skeleton_texture_green,-");
    EXPECT_EQ(SlotNames(second, ""), "skeleton_texture_red");
    EXPECT_EQ(SlotNames(second, "Head"), "Stone");
    EXPECT_EQ(SlotNames(second, "Weapon/Blade"), "Stone,SKELETON_TEXTURE_Plate");
    // The shared record itself was never touched.
    EXPECT_EQ(M("skeleton_texture_red")->Name(), "skeleton_texture_red");
    // A fresh instance still comes from the template.
    EXPECT_EQ(SlotNames(Instantiate("Platform/Rendering/Soldier"), ""), "skeleton_texture_red");
}

TEST_F(RenderingSlots, EnabledListFollowsActivationAndDestruction) {
    auto listed = [](Renderer* r) {
        const auto& all = Renderer::Enabled();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    GameObject* soldier = Instantiate("Platform/Rendering/Soldier");
    GameObject* other = Instantiate("Platform/Rendering/Soldier");
    // Body, head, marker and ground of each; the blade is inactive.
    EXPECT_EQ(Renderer::Enabled().size(), 8u);
    EXPECT_FALSE(listed(At(soldier, "Weapon/Blade")));

    // Activating the parent is enough to list the blade. Together with the body disabled next, the
    // total stays at 8: one in, one out.
    soldier->transform()->Find("Weapon")->gameObject()->SetActive(true);
    EXPECT_TRUE(listed(At(soldier, "Weapon/Blade")));
    At(soldier, "")->SetEnabled(false);
    EXPECT_FALSE(listed(At(soldier, "")));
    EXPECT_EQ(Renderer::Enabled().size(), 8u);

    DestroyImmediate(soldier);
    EXPECT_EQ(Renderer::Enabled().size(), 4u);
    // The soldier took four entries with it: head, marker, ground and the blade activated above.
    // Climbing to the root shows that the four left belong to the other soldier.
    for (Renderer* r : Renderer::Enabled()) {
        GameObject* root = r->gameObject();
        while (root->Parent()) root = root->Parent();
        EXPECT_EQ(root, other);
    }
}

} // namespace
