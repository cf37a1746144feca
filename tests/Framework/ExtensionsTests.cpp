/*
 * Checks helper functions for collections, vectors, numbers, text and scene objects, mostly by
 * comparing results for fixed inputs. The percentage and text tests run through tables of cases,
 * so a new edge case is one more row. The scene tests share a root with three children and one
 * grandchild. Probe components on the children write their names to a log as they are destroyed,
 * which lets the tests check the order of removal as well as its result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Extensions.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "TestWorld.h"
#include "Utilities.h"

using namespace Vorad;

namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// ---- Collections ----

TEST(Collections, IndexOfFindsTheFirstEqualElement) {
    const std::vector<std::string> list{"a", "b", "a"};
    EXPECT_EQ(Extensions::IndexOf(list, "a"), 0);
    EXPECT_EQ(Extensions::IndexOf(list, "b"), 1);
    EXPECT_EQ(Extensions::IndexOf(list, "z"), -1);
    EXPECT_EQ(Extensions::IndexOf(std::vector<int>{}, 1), -1);
}

TEST(Collections, ForEachVisitsInOrderAndSkipsAnUnsetCallback) {
    std::vector<int> list{3, 1, 2};
    std::vector<int> seen;
    Extensions::ForEach(list, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, list);
    // Calling an empty std::function would throw and calling a null function pointer is undefined,
    // so ForEach has to test for both before it reaches the first element.
    std::function<void(int)> unset;
    Extensions::ForEach(list, unset);
    void (*nullCallback)(int&) = nullptr;
    Extensions::ForEach(list, nullCallback);
    Extensions::ForEach(list, [](int& v) { v *= 2; });
    EXPECT_EQ(list, (std::vector<int>{6, 2, 4}));
}

enum class EShuffled { C = 7, A = -2, B = 3 };
} // namespace
// A specialization has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed above and reopened after it.
template <>
struct Vorad::EnumValues<EShuffled> {
    static constexpr EShuffled values[] = {EShuffled::C, EShuffled::A, EShuffled::B};
};
namespace {

TEST(Collections, EnumValuesComeAscending) {
    // Sorted by underlying value: -2, 3, 7, although the table lists 7, -2, 3.
    EXPECT_EQ(Utilities::GetEnumValues<EShuffled>(),
              (std::vector<EShuffled>{EShuffled::A, EShuffled::B, EShuffled::C}));
}

// ---- Vectors and colours ----

TEST(Vectors, PlaneProjectionsZeroTheThirdAxis) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_EQ(Extensions::XY(v), glm::vec3(1, 2, 0));
    EXPECT_EQ(Extensions::XZ(v), glm::vec3(1, 0, 3));
    EXPECT_EQ(Extensions::YZ(v), glm::vec3(0, 2, 3));
    EXPECT_EQ(Extensions::SetAlpha(Platform::Color{0.1f, 0.2f, 0.3f, 1.0f}, 0.5f),
              (Platform::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST(Vectors, InverseLerpProjectsOntoTheSegment) {
    // The segment is 4 long, so x = 3 gives (3 - 1) / 4 = 0.5 and x = 9 gives 2.
    const glm::vec3 a(1, 0, 0), b(5, 0, 0);
    EXPECT_FLOAT_EQ(Extensions::InverseLerp(glm::vec3(3, 0, 0), a, b), 0.5f);
    // Off the line: only the component along a->b counts.
    EXPECT_FLOAT_EQ(Extensions::InverseLerp(glm::vec3(2, 7, -3), a, b), 0.25f);
    // Not clamped.
    EXPECT_FLOAT_EQ(Extensions::InverseLerp(glm::vec3(9, 0, 0), a, b), 2.0f);
    // Both ends are equal, so there is no length to divide by, and the result is 0 instead of NaN.
    EXPECT_FLOAT_EQ(Extensions::InverseLerp(glm::vec3(3, 1, 2), a, a), 0.0f);
}

TEST(Vectors, CentroidIsTheBoundingBoxCentreNotTheMean) {
    // The box spans 0 to 10, -2 to 2 and 0 to 4, so its centre is (5, 0, 2); the mean would have x
    // = 3.67 and z = 1.33.
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, -2, 4}, {10, 2, 0}};
    ExpectVec(Extensions::CalculateCentroid(points), glm::vec3(5, 0, 2));
    ExpectVec(Extensions::CalculateCentroid(std::vector<glm::vec3>{{3, 4, 5}}), glm::vec3(3, 4, 5));
    ExpectVec(Extensions::CalculateCentroid({}), glm::vec3(0));
}

TEST(Vectors, BoxCornersComeXThenZThenY) {
    // The arguments are the centre and the full size, so this box runs from (0, 0, 0) to (2, 4,
    // 6), and a null transform leaves it there. In the index, 1 picks the far x, 2 the far z and 4
    // the far y: corner 5 is (2, 4, 0).
    const auto corners = Extensions::GetVertices(glm::vec3(1, 2, 3), glm::vec3(2, 4, 6), nullptr);
    const glm::vec3 expected[] = {{0, 0, 0}, {2, 0, 0}, {0, 0, 6}, {2, 0, 6},
                                  {0, 4, 0}, {2, 4, 0}, {0, 4, 6}, {2, 4, 6}};
    for (size_t i = 0; i < 8; ++i) ExpectVec(corners[i], expected[i], "corner " + std::to_string(i));
}

TEST(Vectors, BoxCornersAreInWorldSpace) {
    TestWorld world(false);
    auto* parent = Platform::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition(glm::vec3(10, 0, 0));
    parent->transform()->SetLocalScale(glm::vec3(2));
    auto* box = Platform::GameObject::Create("Box", parent->transform());
    box->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The box's own rotation applies first, then the parent's scale of 2 and offset of 10. For
    // corner 0 that takes (-1, 0, 1) to (-2, 0, 2) and on to (8, 0, 2).
    const auto corners = Extensions::GetVertices(glm::vec3(0, 1, 0), glm::vec3(2, 2, 2), box->transform());
    // Corner (x-, y-, z-) is local (-1, 0, -1): turned 90° about y it is (-1, 0, 1), then scaled and moved.
    ExpectVec(corners[0], glm::vec3(8, 0, 2));
    // Corner (x+, y+, z+) is local (1, 2, 1) -> (1, 2, -1).
    ExpectVec(corners[7], glm::vec3(12, 4, -2));
}

// ---- Numbers and text ----

TEST(Numbers, PercentagesRoundHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Eighths are exact in a float, so these are true halves: 12.5 goes to 12 and 37.5 to 38.
    // Inputs that no int can hold still get a result: NaN gives 0, and 1e30 the largest int.
    const Case cases[] = {
        {0.125f, 12}, {0.375f, 38}, {0.625f, 62}, {-0.125f, -12},     {0.5f, 50},
        {0.126f, 13}, {1.0f, 100},  {0.0f, 0},    {std::nanf(""), 0}, {1e30f, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(Extensions::ToPercentages(c.value), c.expected) << c.value;
}

TEST(Numbers, PercentagesWithDecimalsRoundHalvesToEven) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    const Case cases[] = {
        {0.0625f, 1, 6.2f},  // 62.5 -> 62
        {0.1875f, 1, 18.8f}, // 187.5 -> 188
        {0.125f, 0, 12.0f},     {0.375f, 0, 38.0f},
        {0.123456f, 2, 12.35f}, {0.125f, -3, 12.0f}, // below 0 decimals reads as 0
        {0.5f, 40, 50.0f},                           // above 15 reads as 15
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Extensions::ToPercentages(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(Numbers, TextAlwaysUsesAPoint) {
    struct Case {
        float value;
        const char* expected;
    };
    // Only the digits needed to identify the float are written: 123456789 is stored as 123456792
    // and comes out as eight digits and a zero. The rows on both sides of 1e9 and of 0.0001 pin
    // down where the exponent form takes over.
    const Case cases[] = {
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {0.0f, "0"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {1.5e10f, "1.5E+10"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(Extensions::ToStringWithDot(c.value), c.expected) << c.expected;
}

// ---- Scene objects ----

// Logs its object's name when destroyed, and may act on it.
struct DestroyProbe : Platform::Component {
    std::vector<std::string>* log = nullptr;
    std::function<void()> onDestroy;
    void OnDestroy() override {
        // Logged before the callback runs, so an object that destroys a sibling appears ahead of
        // it.
        if (log) log->push_back(gameObject()->Name());
        if (onDestroy) onDestroy();
    }
};

class SceneHelpers : public ::testing::Test {
protected:
    SceneHelpers() {
        root = Platform::GameObject::Create("Root");
        for (const char* name : {"A", "B", "C"}) {
            auto* child = Platform::GameObject::Create(name, root->transform());
            child->AddComponent<DestroyProbe>()->log = &destroyed;
            children.push_back(child);
        }
        grandchild = Platform::GameObject::Create("A1", children[0]->transform());
    }

    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (auto* t : Extensions::GetAllChilds(root->transform())) names.push_back(t->gameObject()->Name());
        return names;
    }

    // Before the world: probes still log while the world tears down.
    std::vector<std::string> destroyed;
    TestWorld world{false};
    Platform::GameObject* root = nullptr;
    Platform::GameObject* grandchild = nullptr;
    std::vector<Platform::GameObject*> children;
};

TEST_F(SceneHelpers, LayerReachesEveryDescendantAndNothingElse) {
    auto* other = Platform::GameObject::Create("Other");
    Extensions::SetLayerRecursively(root, 9);
    EXPECT_EQ(root->Layer(), 9);
    for (auto* c : children) EXPECT_EQ(c->Layer(), 9);
    EXPECT_EQ(grandchild->Layer(), 9);
    EXPECT_EQ(other->Layer(), 0);
    Extensions::SetLayerRecursively(nullptr, 3);
}

TEST_F(SceneHelpers, GetAllChildsKeepsTheOrder) {
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Extensions::GetAllChilds(grandchild->transform()).empty());
    EXPECT_TRUE(Extensions::GetAllChilds(nullptr).empty());
}

TEST_F(SceneHelpers, RemoveAllChildsWaitsForTheEndOfTheFrameAndGoesLastFirst) {
    Extensions::RemoveAllChilds(root->transform());
    // Removal is only requested at this point, so the children are still attached and no probe has
    // run.
    EXPECT_EQ(ChildNames().size(), 3u);
    EXPECT_TRUE(destroyed.empty());
    world.Frames(1);
    EXPECT_TRUE(ChildNames().empty());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
    Extensions::RemoveAllChilds(nullptr);
}

TEST_F(SceneHelpers, RemoveAllChildsImmediateGoesLastFirstAtOnce) {
    // The grandchild has no probe, so a Ref is what shows that it went with its parent.
    Platform::Ref<Platform::GameObject> grand(grandchild);
    Extensions::RemoveAllChildsImmediate(root->transform());
    EXPECT_TRUE(ChildNames().empty());
    EXPECT_FALSE(grand);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
    Extensions::RemoveAllChildsImmediate(nullptr);
}

TEST_F(SceneHelpers, RemoveAllChildsImmediateSurvivesCallbacksThatDestroySiblings) {
    // C takes A with it: A must not be destroyed twice.
    children[2]->GetComponent<DestroyProbe>()->onDestroy = [a = children[0]] { Platform::DestroyImmediate(a); };
    // C is destroyed first and takes A with it, then B follows. The walk reaches A's turn with A
    // already gone, and a second destruction would log A twice.
    Extensions::RemoveAllChildsImmediate(root->transform());
    EXPECT_TRUE(ChildNames().empty());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "A", "B"}));
}

} // namespace
