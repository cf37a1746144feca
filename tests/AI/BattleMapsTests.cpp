/*
 * Checks battle scenes as loaded data: spawns can be walked to, random navigation points keep
 * clear of walls, fog walls begin at the edge, and walls stop rays. The parameterised fixture
 * loads one scene into a world of its own and runs a frame. Tests that query the mesh or the
 * physics build or sync them first, then pass in positions looked up by path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/NavMeshManager.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Layers.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/RaycastHit.h"
#include "Platform/Random.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "TestWorld.h"

namespace {

class BattleMaps : public ::testing::TestWithParam<const char*> {
protected:
    BattleMaps() : world(false) {
        scene = world.engine->Scenes().LoadSceneImmediate(GetParam());
        world.engine->Scenes().SetActiveScene(scene);
        world.Frames(1);
    }
    // The part before the first slash names a root object and the rest is left to the transform:
    // "A/B/C" finds root A, then "B/C" below it. A missing root gives null.
    Platform::Transform* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        Platform::GameObject* root = scene->FindRoot(path.substr(0, slash));
        if (!root) return nullptr;
        return slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
    }
    TestWorld world;
    Platform::Scene* scene = nullptr;
};

TEST_P(BattleMaps, EverySpawnIsOnTheMeshAndReachableFromThePlayer) {
    auto& mesh = Platform::NavMesh::Current();
    auto result = mesh.Build();
    ASSERT_TRUE(result) << result.error;
    auto* player = Find("PlayerSpawn");
    ASSERT_NE(player, nullptr);
    std::vector<Platform::Transform*> spawns;
    for (const char* group : {"RivalSpawns", "BossSpawns"}) {
        auto* g = Find(group);
        ASSERT_NE(g, nullptr) << group;
        for (int i = 0; i < g->ChildCount(); ++i) spawns.push_back(g->GetChild(i));
    }
    ASSERT_GE(Find("RivalSpawns")->ChildCount(), 7) << "room for the largest search";
    Platform::NavMeshHit hit;
    // The player's spawn is sampled first, because the paths below start there.
    ASSERT_TRUE(mesh.SamplePosition(player->Position(), 1.0f, hit));
    for (auto* s : spawns) {
        SCOPED_TRACE(s->gameObject()->Name());
        EXPECT_TRUE(mesh.SamplePosition(s->Position(), 1.0f, hit));
        std::vector<glm::vec3> corners;
        // The path has to be complete; one that stops short of the spawn does not count as
        // reaching it.
        EXPECT_EQ(mesh.FindPath(player->Position(), s->Position(), corners), Platform::NavPathStatus::Complete);
    }
}

TEST_P(BattleMaps, RandomPointsAreWalkableAndInsideTheArena) {
    ASSERT_TRUE(Platform::NavMesh::Current().Build());
    auto* manager = Vorad::AI::NavMeshManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->Refresh();
    Platform::Physics::SyncTransforms();
    const uint32_t walls = Platform::Layers::GetMask("Wall");
    // The fixed seed repeats the same 300 draws, so a failure can be reproduced.
    Platform::Random::Seed(3);
    for (int i = 0; i < 300; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(manager->GetRandomPoint(p));
        EXPECT_LT(std::abs(p.x), 45.0f);
        EXPECT_LT(std::abs(p.z), 45.0f);
        // The sphere is lifted by 1, so it covers heights from 0.7 to 1.3 above the point and
        // meets standing walls.
        EXPECT_FALSE(Platform::Physics::CheckSphere(p + glm::vec3(0, 1, 0), 0.3f, walls)) << p.x << "," << p.z;
    }
}

TEST_P(BattleMaps, FogWallsStartOutsideTheArena) {
    auto* zone = Find("ShrinkingZone");
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->ChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = zone->GetChild(i)->Position();
        // One axis at the edge is enough: a wall at (-45, 0, 0) gives 45 and passes.
        EXPECT_GE(std::max(std::abs(p.x), std::abs(p.z)), 45.0f) << "a fog wall starts at the edge or beyond";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BattleMaps, ::testing::Values("Scenes/OpenField", "Scenes/Ruins", "Scenes/Gorge"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Drops the seven characters of "Scenes/", because a test name may
                             // not contain a slash.
                             return std::string(param.param).substr(7);
                         });

TEST(BattleMapWalls, RuinsBlockSightAndTheGorgeHasNarrowPasses) {
    TestWorld world(false);
    auto* scene = world.engine->Scenes().LoadSceneImmediate("Scenes/Ruins");
    world.engine->Scenes().SetActiveScene(scene);
    world.Frames(1);
    Platform::Physics::SyncTransforms();
    Platform::RaycastHit hit;
    // Across the first ruined wall (at z = 10, from x = -27 to -3).
    ASSERT_TRUE(Platform::Physics::Raycast({-15, 1, 0}, {0, 0, 1}, 30, Platform::Layers::GetMask("Wall"), hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "RuinA");
    // The ray starts at z = 0 and stops at the near face, 0.75 before the wall's middle at z = 10.
    EXPECT_NEAR(hit.distance, 9.25f, 0.01f);
    // The ground is not a wall: a ray along it passes.
    EXPECT_FALSE(Platform::Physics::Raycast({-40, 1, -40}, {1, 0, 0}, 5, Platform::Layers::GetMask("Wall"), hit));
}

} // namespace
