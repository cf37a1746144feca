/*
 * Checks how transforms behave in a hierarchy: composed poses, changes of parent, child lookup and
 * order, component search, kept world values and change marks. The tests build small trees with
 * Make from the shared fixture, alter them through Transform and GameObject calls, and read the
 * result back. Fresh recomputes world values from the locals alone and is the reference for the
 * kept ones. The last two tests run a table of changes over one tree, so a case starts from the
 * state the previous case left behind.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

using PlatformTransform = PlatformWorld;

// Compares component by component with a small tolerance, because rotations given in degrees go
// through sine and cosine and leave tiny remainders where the expected value is 0.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PlatformTransform, ChildPoseComposesWithItsParents) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    root->transform()->SetPosition({10, 0, 0});
    root->transform()->SetLocalEulerAngles({0, 90, 0});
    root->transform()->SetLocalScale(glm::vec3(2));
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), a 90
    // degree turn about y makes it (2, 0, 0), and the root's offset gives (12, 0, 0).
    child->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform()->Position(), {12, 0, 0});
    ExpectNear(child->transform()->LossyScale(), glm::vec3(2));
    ExpectNear(child->transform()->Forward(), {1, 0, 0});
    // The inverse undoes the same steps backwards: take off the offset for (2, 0, 0), turn back to
    // (0, 0, 2), halve to (0, 0, 1).
    ExpectNear(root->transform()->InverseTransformPoint(child->transform()->Position()), {0, 0, 1});

    // Writing a world position must be turned into a local one: the offset from the root is (0, 4,
    // 0), the turn about y leaves it alone, and the scale of 2 halves it.
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->LocalPosition(), {0, 2, 0});
}

TEST_F(PlatformTransform, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* item = Make("Item");
    a->transform()->SetPosition({5, 0, 0});
    b->transform()->SetPosition({0, 3, 0});
    b->transform()->SetLocalScale(glm::vec3(4));
    item->transform()->SetPosition({1, 1, 1});

    // Keeping the world pose means rewriting the locals. Under b, at (0, 3, 0) with scale 4, the
    // item needs local position (0.25, -0.5, 0.25) and local scale 0.25.
    item->transform()->SetParent(b->transform());
    ExpectNear(item->transform()->Position(), {1, 1, 1});
    ExpectNear(item->transform()->LossyScale(), glm::vec3(1));
    // The item has left the list of roots, so A and B remain.
    EXPECT_EQ(base->RootCount(), 2);

    // Passing false keeps the locals and lets the world pose jump. As a has neither rotation nor
    // scale, its position is simply added to the local one.
    item->transform()->SetParent(a->transform(), false);
    ExpectNear(item->transform()->Position(), item->transform()->LocalPosition() + glm::vec3(5, 0, 0));
    EXPECT_EQ(a->transform()->ChildCount(), 1);
    EXPECT_EQ(b->transform()->ChildCount(), 0);
}

TEST_F(PlatformTransform, AnObjectCannotBecomeItsOwnAncestor) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    // Either call would close a loop in the parent chain, and a walk towards the root would then
    // never end. Both must leave the tree as it was.
    root->transform()->SetParent(child->transform());
    root->transform()->SetParent(root->transform());
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), root);
    EXPECT_TRUE(child->transform()->IsChildOf(root->transform()));
    EXPECT_FALSE(root->transform()->IsChildOf(child->transform()));
}

TEST_F(PlatformTransform, FindWalksChildNamesAndSiblingOrderCanChange) {
    GameObject* root = Make("Root");
    GameObject* arm = Make("Arm", root);
    GameObject* hand = Make("Hand", arm);
    GameObject* leg = Make("Leg", root);
    EXPECT_EQ(root->transform()->Find("Arm/Hand"), hand->transform());
    EXPECT_EQ(root->transform()->Find("./Arm//Hand"), hand->transform());
    EXPECT_EQ(root->transform()->Find(""), root->transform());
    EXPECT_EQ(root->transform()->Find("Arm/Foot"), nullptr);
    EXPECT_EQ(root->transform()->Find("Hand"), nullptr); // children only, not deeper

    // The children go from Arm, Leg to Leg, Arm, which pushes Arm to index 1.
    leg->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), leg->transform());
    EXPECT_EQ(arm->transform()->GetSiblingIndex(), 1);
    leg->transform()->SetAsLastSibling();
    EXPECT_EQ(leg->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->GetChild(5), nullptr);
    EXPECT_EQ(root->transform()->GetChild(-1), nullptr);
}

TEST_F(PlatformTransform, ComponentsAreFoundInChildrenAndParents) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* hidden = Make("Hidden", child);
    TestProbe* top = AddProbe(root, "top");
    TestProbe* deep = AddProbe(hidden, "deep");
    hidden->SetActive(false);
    // The upward search begins at the object itself and finds its probe although the object is
    // inactive.
    EXPECT_EQ(hidden->GetComponentInParent<TestProbe>(), deep);
    EXPECT_EQ(child->GetComponentInParent<TestProbe>(), top);
    // The downward search passes over inactive objects unless true is given.
    EXPECT_EQ(child->GetComponentInChildren<TestProbe>(), nullptr);
    EXPECT_EQ(child->GetComponentInChildren<TestProbe>(true), deep);
    std::vector<TestProbe*> all;
    root->GetComponentsInChildren(all, true);
    // Parents are collected before their children.
    EXPECT_THAT(all, ::testing::ElementsAre(top, deep));
}

// World values composed from the locals, the way they are defined, with nothing kept.
struct Fresh {
    // The parent's matrix stands on the left, so the local transform is applied first and the
    // root's last.
    static glm::mat4 Matrix(const Transform* t) {
        return t->Parent() ? Matrix(t->Parent()) * t->LocalMatrix() : t->LocalMatrix();
    }
    // The 1 in the fourth component makes the parent's translation count. A root returns its local
    // position untouched, with no matrix rounding.
    static glm::vec3 Position(const Transform* t) {
        return t->Parent() ? glm::vec3(Matrix(t->Parent()) * glm::vec4(t->LocalPosition(), 1.0f)) : t->LocalPosition();
    }
    static glm::quat Rotation(const Transform* t) {
        return t->Parent() ? Rotation(t->Parent()) * t->LocalRotation() : t->LocalRotation();
    }
    // Scales multiply per component and ignore rotation, so under a turned, unevenly scaled parent
    // this is not the scale one would read out of Matrix.
    static glm::vec3 Scale(const Transform* t) {
        return t->Parent() ? Scale(t->Parent()) * t->LocalScale() : t->LocalScale();
    }
};

TEST_F(PlatformTransform, KeptWorldValuesFollowEveryChangeAlongTheChain) {
    Transform* root = Make("Root")->transform();
    Transform* mid = Make("Mid", root->gameObject())->transform();
    Transform* leaf = Make("Leaf", mid->gameObject())->transform();
    Transform* other = Make("Other")->transform();
    root->SetPosition({1, 2, 3});
    mid->SetLocalPosition({0, 1, 0});
    mid->SetLocalEulerAngles({0, 30, 0});
    leaf->SetLocalPosition({0.5f, 0, 2});
    other->SetPosition({-4, 0, 0});
    other->SetLocalScale(glm::vec3(3));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order matters: moving the new grandparent reaches the leaf because the case before it
    // put mid under other, and the last case leaves mid under root for the checks after the loop.
    const Case cases[] = {
        {"root moved",
         [&] {
             root->SetLocalPosition({7, 0, -2});
         }},
        {"root turned", [&] { root->SetRotation(glm::quat(glm::radians(glm::vec3(10, 45, 0)))); }},
        {"root scaled",
         [&] {
             root->SetLocalScale({2, 1, 0.5f});
         }},
        {"mid turned",
         [&] {
             mid->SetLocalEulerAngles({0, -60, 15});
         }},
        {"leaf placed in the world",
         [&] {
             leaf->SetPosition({3, 3, 3});
         }},
        {"leaf turned in the world",
         [&] {
             leaf->LookAt({0, 0, 0});
         }},
        {"mid re-parented, pose kept", [&] { mid->SetParent(other); }},
        {"new grandparent moved",
         [&] {
             other->SetLocalPosition({0, 5, 0});
         }},
        {"mid re-parented, locals kept", [&] { mid->SetParent(root, false); }},
        {"mid made a root", [&] { mid->SetParent(nullptr); }},
        {"mid back under root", [&] { mid->SetParent(root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read first, so that what is kept is what could go stale.
        (void)leaf->Position(), (void)leaf->Rotation(), (void)leaf->LossyScale(), (void)leaf->LocalToWorldMatrix();
        (void)mid->WorldToLocalMatrix();
        // The stamp is compared for difference alone; nothing here relies on it growing.
        const uint64_t before = leaf->WorldStamp();
        c.change();
        EXPECT_NE(leaf->WorldStamp(), before);
        for (const Transform* t : {mid, leaf}) {
            // Exactly: kept values must be the very floats a fresh composition gives.
            EXPECT_EQ(t->Position(), Fresh::Position(t));
            EXPECT_EQ(t->Rotation(), Fresh::Rotation(t));
            EXPECT_EQ(t->LossyScale(), Fresh::Scale(t));
            EXPECT_EQ(t->LocalToWorldMatrix(), Fresh::Matrix(t));
            // This is the inverse of the whole composed matrix. Multiplying the inverted locals
            // together can round differently and would then fail the exact comparison.
            EXPECT_EQ(t->WorldToLocalMatrix(), glm::inverse(Fresh::Matrix(t)));
        }
    }

    // Writing what is already there changes nothing; a change elsewhere is not in the chain.
    const uint64_t settled = leaf->WorldStamp();
    root->SetLocalPosition(root->LocalPosition());
    mid->SetLocalRotation(mid->LocalRotation());
    leaf->SetLocalScale(leaf->LocalScale());
    // A root has no parent to convert through, so its world position comes back as the same floats
    // and the write counts as no change.
    root->SetPosition(root->Position());
    // The last case moved mid back under root, so other is no longer an ancestor of the leaf.
    other->SetLocalPosition({9, 9, 9});
    EXPECT_EQ(leaf->WorldStamp(), settled);
}

TEST_F(PlatformTransform, SubtreeChangesAreMarkedUpTheChainAndClearedDownIt) {
    GameObject* root = Make("Root");
    GameObject* mid = Make("Mid", root);
    GameObject* leaf = Make("Leaf", mid);
    GameObject* side = Make("Side", root);
    GameObject* doomed = Make("Doomed", mid);
    GameObject* loose = Make("Loose");
    GameObject* looseChild = Make("LooseChild", loose);
    // Lists marked objects in a fixed order so results can be compared directly. Doomed is left
    // out because the last case destroys it.
    auto marked = [&] {
        std::vector<std::string> out;
        for (GameObject* o : {root, mid, leaf, side, loose, looseChild})
            if (o->transform()->SubtreeChanged()) out.push_back(o->Name());
        return out;
    };
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // A change marks the object and its ancestors but not its siblings. The second case needs the
    // first to have written the scale already, and destroying Doomed shows up on its former parent
    // Mid.
    const std::vector<Case> cases = {
        {"local write", [&] { leaf->transform()->SetLocalScale(glm::vec3(2)); }, {"Root", "Mid", "Leaf"}},
        {"same value again", [&] { leaf->transform()->SetLocalScale(glm::vec3(2)); }, {}},
        {"deactivated", [&] { leaf->SetActive(false); }, {"Root", "Mid", "Leaf"}},
        {"re-activated", [&] { leaf->SetActive(true); }, {"Root", "Mid", "Leaf"}},
        {"child added", [&] { Make("New", side); }, {"Root", "Side"}},
        {"re-ordered", [&] { side->transform()->SetAsFirstSibling(); }, {"Root", "Side"}},
        {"child destroyed", [&] { DestroyImmediate(doomed); }, {"Root", "Mid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing is asked of the two roots alone; the check that follows shows it reached their
        // descendants as well.
        root->transform()->ClearSubtreeChanged();
        loose->transform()->ClearSubtreeChanged();
        EXPECT_THAT(marked(), IsEmpty());
        c.change();
        if (c.expected.empty())
            EXPECT_THAT(marked(), IsEmpty());
        else
            EXPECT_EQ(marked(), c.expected);
    }

    // A subtree carrying marks from elsewhere marks its new chain when it moves
    // in; once cleared from the top, a later change below reaches the top again.
    root->transform()->ClearSubtreeChanged();
    looseChild->transform()->SetLocalPosition({1, 0, 0});
    EXPECT_THAT(marked(), ElementsAre("Loose", "LooseChild"));
    // Loose is already marked when it arrives. If marking stopped at the first marked object, the
    // new ancestors would miss the change.
    loose->transform()->SetParent(mid->transform());
    EXPECT_TRUE(root->transform()->SubtreeChanged());
    root->transform()->ClearSubtreeChanged();
    EXPECT_THAT(marked(), IsEmpty());
    looseChild->transform()->SetLocalPosition({2, 0, 0});
    EXPECT_THAT(marked(), ElementsAre("Root", "Mid", "Loose", "LooseChild"));
}

} // namespace
