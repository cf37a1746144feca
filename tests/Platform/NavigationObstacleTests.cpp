#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Navigation/NavMeshObstacle.h"
#include "Platform/Navigation/NavigationSystem.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

constexpr float kStep = 1.0f / 60.0f;

NavMeshBox Ground(float size) { return NavMeshBox::Make({0, -0.5f, 0}, {size, 1, size}, true, {}, "ground"); }
NavMeshBox Wall(glm::vec3 center, glm::vec3 size) { return NavMeshBox::Make(center, size, false, {}, "wall"); }

float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

float TriangulatedArea() {
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    NavMesh::Current().Triangulation(v, idx);
    float area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3 a = v[static_cast<size_t>(idx[i])], b = v[static_cast<size_t>(idx[i + 1])],
                        c = v[static_cast<size_t>(idx[i + 2])];
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

bool OnMesh(glm::vec3 p, float within = 0.05f) {
    NavMeshHit hit;
    return NavMesh::Current().SamplePosition(p, within, hit);
}

class PlatformNavObstacle : public PlatformWorld {
protected:
    void Map(const std::vector<NavMeshBox>& boxes) {
        const NavMeshBuildResult result = NavMesh::Current().Build({}, boxes);
        ASSERT_TRUE(result) << result.error;
    }

    NavMeshObstacle* Block(glm::vec3 at, glm::vec3 size, bool carve = true) {
        GameObject* o = Make("Block");
        o->transform()->SetPosition(at);
        auto* obstacle = o->AddComponent<NavMeshObstacle>();
        obstacle->size = size;
        obstacle->carve = carve;
        return obstacle;
    }

    NavMeshAgent* Spawn(glm::vec3 at) {
        GameObject* o = Make("Walker");
        o->transform()->SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 4;
        agent->acceleration = 20;
        return agent;
    }

    static glm::vec3 At(const NavMeshAgent* a) { return a->transform()->Position(); }

    bool Walk(NavMeshAgent* a, glm::vec3 goal, float seconds, const std::function<void(glm::vec3)>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (Flat(At(a) - goal) < 0.1f && Flat(a->Velocity()) < 0.01f) return true;
            Frame();
            if (each) each(At(a));
        }
        return false;
    }
};

TEST_F(PlatformNavObstacle, AgentsWalkRoundACarvingObstacleAndStraightOnceItIsGone) {
    Map({Ground(30)});
    NavMeshObstacle* block = Block({0, 1, 0}, {4, 2, 4});
    EXPECT_FALSE(block->IsCarving());
    Frame();
    EXPECT_TRUE(block->IsCarving());
    EXPECT_EQ(NavMesh::Current().CarvedObstacleCount(), 1);
    EXPECT_FALSE(OnMesh({0, 0, 0}, 1.0f));

    NavMeshAgent* a = Spawn({0, 0, -7});
    Frame();
    ASSERT_TRUE(a->SetDestination({0, 0, 7}));
    float widest = 0;
    EXPECT_TRUE(Walk(a, {0, 0, 7}, 10, [&](glm::vec3 p) {
        widest = std::max(widest, std::abs(p.x));
        EXPECT_FALSE(std::abs(p.x) < 2.4f && std::abs(p.z) < 2.4f) << "in the block at " << p.x << ", " << p.z;
    }));
    EXPECT_GT(widest, 2.4f);

    // Gone: the next step gives the ground back, and the way back is straight.
    DestroyImmediate(block->gameObject());
    Frame();
    EXPECT_EQ(NavMesh::Current().CarvedObstacleCount(), 0);
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    std::vector<glm::vec3> corners;
    EXPECT_EQ(NavMesh::Current().FindPath({0, 0, 7}, {0, 0, -7}, corners), NavPathStatus::Complete);
    EXPECT_EQ(corners.size(), 2u);
    ASSERT_TRUE(a->SetDestination({0, 0, -7}));
    widest = 0;
    EXPECT_TRUE(Walk(a, {0, 0, -7}, 10, [&](glm::vec3 p) { widest = std::max(widest, std::abs(p.x)); }));
    EXPECT_LT(widest, 0.05f);
}

TEST_F(PlatformNavObstacle, AWalkerHeldAtABlockedGapGoesThroughWhenItOpens) {
    // A wall across the field with one gap, and an obstacle standing in the gap.
    Map({Ground(30), Wall({-8.5f, 1, 0}, {13, 2, 1}), Wall({8.5f, 1, 0}, {13, 2, 1})});
    NavMeshObstacle* gate = Block({0, 1, 0}, {4, 2, 1});
    Frame();
    NavMeshAgent* a = Spawn({0, 0, -8});
    Frame();
    ASSERT_TRUE(a->SetDestination({0, 0, 8}));
    EXPECT_EQ(a->PathStatus(), NavPathStatus::Partial);
    EXPECT_FALSE(Walk(a, {0, 0, 8}, 4));
    EXPECT_LT(At(a).z, -0.5f); // waiting in front of the gate

    gate->SetEnabled(false);
    EXPECT_TRUE(Walk(a, {0, 0, 8}, 8));
    EXPECT_EQ(a->PathStatus(), NavPathStatus::Complete);

    // Shut again, the way back is blocked once more.
    gate->SetEnabled(true);
    Frame();
    ASSERT_TRUE(a->SetDestination({0, 0, -8}));
    EXPECT_EQ(a->PathStatus(), NavPathStatus::Partial);
}

TEST_F(PlatformNavObstacle, CarvingTakesTheShapesAreaAndGivesItBack) {
    Map({Ground(30)});
    const float open = TriangulatedArea();
    // The agent radius, in whole cells, is kept round each shape.
    const float r = 0.6f;
    struct Case {
        NavMeshObstacleShape shape;
        float expected;
    };
    for (const Case c : {Case{NavMeshObstacleShape::Box, 2 * 2 + 4 * 2 * r + 3.14159f * r * r},
                         Case{NavMeshObstacleShape::Cylinder, 3.14159f * (1 + r) * (1 + r)}}) {
        NavMeshObstacle* o = Block({3, 1, -2}, {2, 2, 2});
        o->shape = c.shape;
        o->radius = 1;
        Frame();
        EXPECT_NEAR(open - TriangulatedArea(), c.expected, c.expected * 0.2f) << static_cast<int>(c.shape);
        DestroyImmediate(o->gameObject());
        Frame();
        EXPECT_NEAR(TriangulatedArea(), open, 0.01f);
    }
}

TEST_F(PlatformNavObstacle, TurnedBoxesCarveTurnedAndMovedOnesFollowBeyondTheThreshold) {
    Map({Ground(30)});
    NavMeshObstacle* bar = Block({0, 1, 0}, {8, 2, 1});
    bar->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    Frame();
    // Its long side turned 30 degrees from +x towards -z, not the mirror way.
    const glm::vec3 along(std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f)));
    EXPECT_FALSE(OnMesh(along * 3.0f, 0.3f));
    EXPECT_TRUE(OnMesh(glm::vec3(along.x, 0, -along.z) * 3.0f));
    EXPECT_TRUE(OnMesh({3, 0, 0}));

    // A small move keeps the hole where it is; a larger one moves it.
    bar->moveThreshold = 0.5f;
    bar->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    Frame();
    bar->transform()->SetPosition({0, 1, 0.4f});
    Frame();
    EXPECT_FALSE(OnMesh({0, 0, -0.95f}));
    bar->transform()->SetPosition({0, 1, 6});
    Frame();
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({3, 0, 6}, 0.5f));
    EXPECT_EQ(NavMesh::Current().CarvedObstacleCount(), 1);

    // Carving switched off leaves a plain obstacle: the mesh is whole again.
    bar->carve = false;
    Frame();
    EXPECT_FALSE(bar->IsCarving());
    EXPECT_TRUE(OnMesh({3, 0, 6}));
}

TEST_F(PlatformNavObstacle, AUnitThatStoodCarvedWalksOnFromWhereItStood) {
    Map({Ground(30)});
    // A frozen figure: its agent off, its obstacle carving round it.
    NavMeshAgent* unit = Spawn({3, 0, 3});
    auto* self = unit->gameObject()->AddComponent<NavMeshObstacle>();
    self->shape = NavMeshObstacleShape::Cylinder;
    self->radius = 0.5f;
    self->carve = true;
    unit->SetEnabled(false);
    Frames(2);
    ASSERT_FALSE(OnMesh({3, 0, 3}, 0.5f));

    // It joins: obstacle off, agent on, and an order at once.
    self->SetEnabled(false);
    unit->SetEnabled(true);
    EXPECT_TRUE(unit->IsOnNavMesh());
    EXPECT_NEAR(Flat(At(unit) - glm::vec3(3, 0, 3)), 0, 1e-3f);
    ASSERT_TRUE(unit->SetDestination({-5, 0, 3}));
    Frame();
    EXPECT_NEAR(At(unit).z, 3, 0.01f);
    EXPECT_LT(At(unit).x, 3);
}

TEST_F(PlatformNavObstacle, AnAgentWhoseTileIsCarvedAnewCanStillBeSent) {
    Map({Ground(30)});
    // A carve next to a standing agent rebuilds the tile it stands on, so the
    // polygon it stood on is gone: at the next step, or inside the order itself.
    for (const bool stepFirst : {true, false}) {
        SCOPED_TRACE(stepFirst ? "after a step" : "in the same order");
        NavMeshAgent* a = Spawn({2, 0, 2});
        Frame();
        NavMeshObstacle* block = Block({4, 1, 2}, {1, 2, 1});
        if (stepFirst) Frame();
        ASSERT_TRUE(a->SetDestination({-6, 0, 2}));
        EXPECT_TRUE(Walk(a, {-6, 0, 2}, 5));
        // Sent on while walking, the same holds.
        DestroyImmediate(block->gameObject());
        ASSERT_TRUE(a->SetDestination({-6, 0, -6}));
        EXPECT_TRUE(Walk(a, {-6, 0, -6}, 5));
        DestroyImmediate(a->gameObject());
    }
}

// The way the player's stick steers: a velocity every frame, no destination.
TEST_F(PlatformNavObstacle, AnAgentSteeredByVelocityKeepsGoingWhenItsTileIsCarved) {
    Map({Ground(30)});
    NavMeshAgent* a = Spawn({-6, 0, 0});
    Frame();
    auto steer = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            a->SetVelocity({0, 0, 4});
            Frame();
        }
    };
    steer(10);
    const float before = At(a).z;
    ASSERT_GT(before, 0.3f);
    // An obstacle beside its way, on the same tile, rebuilds that tile under the walker.
    Block({-4, 1, 2}, {1, 2, 1});
    steer(1);
    ASSERT_EQ(NavMesh::Current().CarvedObstacleCount(), 1);
    const float carved = At(a).z;
    steer(30);
    EXPECT_GT(At(a).z, carved + 1.5f) << "the walker froze where the tile was rebuilt";
    EXPECT_NEAR(At(a).x, -6, 0.01f);
}

TEST_F(PlatformNavObstacle, CarvingOutlivesRebuildsAndWaitsForAMesh) {
    NavMeshObstacle* early = Block({5, 1, 5}, {2, 2, 2});
    Frame();
    EXPECT_FALSE(NavMesh::Current().IsBuilt());
    // The build carves what stands at once, and every build after it.
    Map({Ground(30)});
    EXPECT_EQ(NavMesh::Current().CarvedObstacleCount(), 1);
    EXPECT_FALSE(OnMesh({5, 0, 5}, 1.0f));
    Map({Ground(30), Wall({-5, 1, -5}, {2, 2, 2})});
    EXPECT_FALSE(OnMesh({5, 0, 5}, 1.0f));
    NavMesh::Current().Clear();
    EXPECT_EQ(NavMesh::Current().CarvedObstacleCount(), 0);
    Map({Ground(30)});
    EXPECT_FALSE(OnMesh({5, 0, 5}, 1.0f));
    EXPECT_TRUE(early->IsCarving());
}

TEST_F(PlatformNavObstacle, PlainObstaclesAreSteeredRoundWithoutCutting) {
    Map({Ground(30)});
    const float open = TriangulatedArea();
    NavMeshObstacle* post = Block({0, 1, 0}, {1.2f, 2, 1.2f}, false);
    post->shape = NavMeshObstacleShape::Cylinder;
    post->radius = 0.6f;
    Frame();
    EXPECT_FALSE(post->IsCarving());
    EXPECT_FLOAT_EQ(TriangulatedArea(), open);

    NavMeshAgent* a = Spawn({0, 0, -6});
    Frame();
    ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    float closest = 100;
    EXPECT_TRUE(Walk(a, {0, 0, 6}, 10, [&](glm::vec3 p) { closest = std::min(closest, Flat(p)); }));
    EXPECT_GT(closest, 0.9f); // the post's radius and most of its own
}

TEST_F(PlatformNavObstacle, ManyObstaclesBeyondTheLimitAreReportedOnce) {
    NavMeshBuildSettings settings;
    settings.maxObstacles = 4;
    ASSERT_TRUE(NavMesh::Current().Build(settings, std::array{Ground(30)}));
    Logged().clear();
    std::vector<NavMeshObstacle*> blocks;
    for (int i = 0; i < 7; ++i) blocks.push_back(Block({-12.0f + 4.0f * static_cast<float>(i), 1, 0}, {1, 2, 1}));
    Frames(2);
    EXPECT_EQ(NavMesh::Current().CarvedObstacleCount(), 4);
    EXPECT_EQ(
        std::count_if(Logged().begin(), Logged().end(),
                      [](const std::string& l) { return l.find("carving obstacles at once") != std::string::npos; }),
        1);
    // Room made, those waiting carve at the next step.
    DestroyImmediate(blocks[0]->gameObject());
    DestroyImmediate(blocks[1]->gameObject());
    Frame();
    EXPECT_TRUE(blocks[4]->IsCarving());
    EXPECT_FALSE(OnMesh({4, 0, 0}, 0.5f));
    EXPECT_EQ(NavMesh::Current().CarvedObstacleCount(), 4);
}

// The volume is kept between asks; whatever it was made from must renew it.
TEST_F(PlatformNavObstacle, TheVolumeFollowsItsParentItsScaleAndItsFields) {
    GameObject* holder = Make("Holder");
    NavMeshObstacle* box = Block({0, 1, 0}, {2, 2, 2}, false);
    box->transform()->SetParent(holder->transform());
    EXPECT_FLOAT_EQ(box->WorldVolume().center.x, 0.0f);

    holder->transform()->SetPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(box->WorldVolume().center.x, 3.0f);
    holder->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(box->WorldVolume().yaw, glm::radians(90.0f), 1e-5f);
    holder->transform()->SetLocalScale({2, 1, 2});
    EXPECT_FLOAT_EQ(box->WorldVolume().halfExtents.x, 2.0f);

    box->size = {4, 2, 4};
    EXPECT_FLOAT_EQ(box->WorldVolume().halfExtents.x, 4.0f);
    box->center = {0, 0, 1};
    EXPECT_NEAR(box->WorldVolume().center.x, 5.0f, 1e-5f); // the turned parent sends +z to +x, scaled by 2
    box->shape = NavMeshObstacleShape::Cylinder;
    box->radius = 1.5f;
    box->height = 3.0f;
    const NavObstacleVolume v = box->WorldVolume();
    EXPECT_EQ(v.shape, NavMeshObstacleShape::Cylinder);
    EXPECT_FLOAT_EQ(v.radius, 3.0f);
    EXPECT_FLOAT_EQ(v.height, 3.0f);
}

} // namespace
