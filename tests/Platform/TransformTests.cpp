#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

using PlatformTransform = PlatformWorld;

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
    child->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform()->Position(), {12, 0, 0});
    ExpectNear(child->transform()->LossyScale(), glm::vec3(2));
    ExpectNear(child->transform()->Forward(), {1, 0, 0});
    ExpectNear(root->transform()->InverseTransformPoint(child->transform()->Position()), {0, 0, 1});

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

    item->transform()->SetParent(b->transform());
    ExpectNear(item->transform()->Position(), {1, 1, 1});
    ExpectNear(item->transform()->LossyScale(), glm::vec3(1));
    EXPECT_EQ(base->RootCount(), 2);

    item->transform()->SetParent(a->transform(), false);
    ExpectNear(item->transform()->Position(), item->transform()->LocalPosition() + glm::vec3(5, 0, 0));
    EXPECT_EQ(a->transform()->ChildCount(), 1);
    EXPECT_EQ(b->transform()->ChildCount(), 0);
}

TEST_F(PlatformTransform, AnObjectCannotBecomeItsOwnAncestor) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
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
    EXPECT_EQ(hidden->GetComponentInParent<TestProbe>(), deep);
    EXPECT_EQ(child->GetComponentInParent<TestProbe>(), top);
    EXPECT_EQ(child->GetComponentInChildren<TestProbe>(), nullptr);
    EXPECT_EQ(child->GetComponentInChildren<TestProbe>(true), deep);
    std::vector<TestProbe*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_THAT(all, ::testing::ElementsAre(top, deep));
}

} // namespace
