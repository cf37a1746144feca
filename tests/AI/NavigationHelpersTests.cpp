/*
 * Checks two helpers of enemy navigation: drawing random points from the walkable area and handing
 * out avoidance priorities to agents. For points, Build makes the mesh, Refresh caches its
 * triangles with their areas as weights, and GetRandomPoint draws from that cache, so the order of
 * these calls matters. For priorities, units register with one shared controller, movement events
 * switch their value, and destroying a unit returns it. The expected numbers assume that each test
 * starts with no value reserved.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "AI/NavMeshManager.h"
#include "Extensions.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "EventBus.h"
#include "NavMeshAgentsController.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Random.h"
#include "TestWorld.h"

using namespace Vorad;
using Platform::NavMeshBox;

namespace {

class NavHelpers : public ::testing::Test {
protected:
    // The world member is built before this body runs, so the Level object already has a world to
    // be created in.
    NavHelpers() : world(false) {
        manager = Platform::GameObject::Create("Level")->AddComponent<AI::NavMeshManager>();
    }
    TestWorld world;
    AI::NavMeshManager* manager = nullptr;
};

TEST_F(NavHelpers, NoPointBeforeARefresh) {
    // Starts away from zero, so the check below proves that a failed call overwrites the output
    // with zero.
    glm::vec3 p(5);
    EXPECT_FALSE(manager->GetRandomPoint(p));
    EXPECT_EQ(p, glm::vec3(0));
    manager->Refresh(); // nothing built: still nothing walkable
    EXPECT_FALSE(manager->GetRandomPoint(p));
}

TEST_F(NavHelpers, RandomPointsSpreadEvenlyOverTheWalkableArea) {
    // A 40 x 40 field with a 10 x 10 block in one quarter.
    const std::array<NavMeshBox, 2> boxes = {NavMeshBox::Make({0, -0.5f, 0}, {40, 1, 40}, true, {}, "ground"),
                                             NavMeshBox::Make({10, 1, 10}, {10, 2, 10}, false, {}, "block")};
    ASSERT_TRUE(Platform::NavMesh::Current().Build({}, boxes));
    manager->Refresh();
    ASSERT_FALSE(manager->CachedTriangles().empty());
    float area = 0;
    for (float w : manager->CachedWeights()) area += w;
    Platform::Random::Seed(42);
    // Quarters: the one with the block has less walkable area and gets fewer points.
    std::array<int, 4> counts{};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(manager->GetRandomPoint(p));
        // The block covers 5 to 15 on x and z; the half unit of slack tolerates points right at
        // its rim.
        EXPECT_FALSE(p.x > 5.5f && p.x < 14.5f && p.z > 5.5f && p.z < 14.5f) << "inside the block";
        // The sign of x adds 1 and that of z adds 2, so (-3, 4) lands in 2 and the block's quarter
        // is 3.
        counts[(p.x >= 0 ? 1 : 0) + (p.z >= 0 ? 2 : 0)]++;
    }
    // Walkable area of the block's quarter, measured from the mesh itself.
    float blockedQuarter = 0;
    for (size_t i = 0; i < manager->CachedTriangles().size(); ++i) {
        const auto& t = manager->CachedTriangles()[i];
        // A triangle counts wholly towards the quarter of its centroid, even if it crosses an
        // axis.
        const glm::vec3 c = (t.P1 + t.P2 + t.P3) / 3.0f;
        if (c.x >= 0 && c.z >= 0) blockedQuarter += manager->CachedWeights()[i];
    }
    const float open = (area - blockedQuarter) / 3;
    // The tolerance is 400 points. Ignoring margins at the edges, an open quarter expects 20000 *
    // 400 / 1500 = 5333 and the blocked one 4000, so an equal 5000 each would fail.
    for (int q = 0; q < 3; ++q) EXPECT_NEAR(counts[static_cast<size_t>(q)], n * open / area, n * 0.02) << q;
    EXPECT_NEAR(counts[3], n * blockedQuarter / area, n * 0.02);
}

TEST_F(NavHelpers, AFlatTriangleIsNeverChosen) {
    AI::NavMeshManager::Triangle flat{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // Legs of 3 and 4 give an area of 6. P2 differs from the flat triangle's, which is how the
    // loop tells them apart.
    AI::NavMeshManager::Triangle real{{0, 0, 0}, {3, 0, 0}, {0, 0, 4}};
    EXPECT_FLOAT_EQ(AI::NavMeshManager::GetTriangleSquare(real), 6);
    EXPECT_EQ(AI::NavMeshManager::GetTriangleSquare(flat), 0);
    // Flat entries stand at both ends to catch a draw that slips to the first or last item.
    std::vector<AI::NavMeshManager::Triangle> list{flat, real, flat};
    std::vector<float> weights{0, 6, 0};
    for (int i = 0; i < 500; ++i) {
        auto pick = Extensions::GetRandom(list, weights);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->P2, real.P2);
    }
}

// A unit with an agent and the two movement events of its input.
struct Unit {
    Platform::GameObject* object;
    Platform::NavMeshAgent* agent;
    // The controller receives the addresses of these events, so a Unit must not move; holding it
    // by unique_ptr keeps it in place when a vector grows.
    Platform::Event<> started, ended;
};

std::unique_ptr<Unit> MakeUnit(const char* name) {
    auto u = std::make_unique<Unit>();
    u->object = Platform::GameObject::Create(name);
    u->agent = u->object->AddComponent<Platform::NavMeshAgent>();
    return u;
}

TEST_F(NavHelpers, PrioritiesAreReservedInOrderAndGivenBackWhenTheUnitGoes) {
    auto& c = *NavMeshAgentsController::Instance();
    auto a = MakeUnit("a"), b = MakeUnit("b");
    EXPECT_EQ(c.RegisterEnemyAgent(a->agent, &a->started, &a->ended), 1);
    EXPECT_EQ(c.RegisterEnemyAgent(b->agent, &b->started, &b->ended), 2);
    EXPECT_EQ(b->agent->avoidancePriority, 2);
    // b still holds 2, so the next registration must fill the gap at 1 rather than continue with
    // 3.
    Platform::DestroyImmediate(a->object);
    auto d = MakeUnit("d");
    EXPECT_EQ(c.RegisterEnemyAgent(d->agent, &d->started, &d->ended), 1) << "1 is free again";

    // Standing gives way to everyone; moving takes the own value back.
    d->ended.Raise();
    EXPECT_EQ(d->agent->avoidancePriority, 99);
    d->started.Raise();
    EXPECT_EQ(d->agent->avoidancePriority, 1);

    auto player = MakeUnit("player");
    c.RegisterPlayerAgent(player->agent);
    EXPECT_EQ(player->agent->avoidancePriority, 0);
}

TEST_F(NavHelpers, WhenAllValuesAreTakenTheDefaultIsUsedAndNothingReserved) {
    auto& c = *NavMeshAgentsController::Instance();
    std::vector<std::unique_ptr<Unit>> units;
    for (int i = 0; i < 98; ++i) {
        units.push_back(MakeUnit("u"));
        c.RegisterEnemyAgent(units.back()->agent, nullptr, nullptr);
    }
    auto extra = MakeUnit("extra");
    // 50 is also held by one of the 98 units, so removing the extra one must not release it.
    EXPECT_EQ(c.RegisterEnemyAgent(extra->agent, nullptr, nullptr), 50);
    EXPECT_EQ(c.NavMeshAvoidancePriorityList().size(), 98u);
    Platform::DestroyImmediate(extra->object);
    EXPECT_EQ(c.NavMeshAvoidancePriorityList().size(), 98u) << "the default value was never reserved";
}

TEST_F(NavHelpers, PrioritiesComeBackOverThreeRoundsOfSceneLoads) {
    auto& c = *NavMeshAgentsController::Instance();
    auto* scenes = Platform::SceneManager::Instance();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Platform::Scene* battle = scenes->CreateScene("Scenes/Round" + std::to_string(round));
        scenes->SetActiveScene(battle);
        std::vector<std::unique_ptr<Unit>> units;
        for (int i = 0; i < 30; ++i) {
            units.push_back(MakeUnit("u"));
            // Starting at 1 again in later rounds works only if the previous round gave back all
            // 30 values; otherwise the second would begin at 31.
            EXPECT_EQ(c.RegisterEnemyAgent(units.back()->agent, &units.back()->started, &units.back()->ended), i + 1);
        }
        // The scene goes with its units, none of which died in a fight.
        scenes->SetActiveScene(scenes->GetSceneAt(0));
        // The battle scene is at index 1 in every round, because the previous one has been
        // unloaded by then.
        scenes->UnloadSceneAsync(1);
        world.Frames(2);
        EXPECT_TRUE(c.NavMeshAvoidancePriorityList().empty());
    }
    // A clearing drops stale reservations without disturbing new ones.
    auto a = MakeUnit("a");
    c.RegisterEnemyAgent(a->agent, nullptr, nullptr);
    EventBus::LevelCleared.Raise();
    auto b = MakeUnit("b");
    EXPECT_EQ(c.RegisterEnemyAgent(b->agent, nullptr, nullptr), 1);
    // a was given 1 before the clearing, and b owns it now. The late release by a must leave b's
    // reservation in the list.
    Platform::DestroyImmediate(a->object);
    EXPECT_EQ(c.NavMeshAvoidancePriorityList(), (std::vector<int>{1}));
}

} // namespace
