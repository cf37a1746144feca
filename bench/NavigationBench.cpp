// Navigation costs: building a battle map's mesh, and one step of a crowd.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Navigation/NavigationSystem.h"
#include "Platform/Random.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"

namespace {

// Times navigation in two ways: building the mesh of a synthetic arena, and stepping a crowd of
// agents on it. Arena and AddObstacles supply the same geometry to both, while CrowdWorld adds an
// engine, a built mesh and the agents. The crowd runs then tick the navigation system directly,
// without the rest of the engine frame. This constant is the length of every such tick in seconds.
constexpr float kStep = 1.0f / 60.0f;

// A 100 x 100 m arena: ground, a boundary, and 20 wall boxes inside it.
std::vector<Platform::NavMeshBox> Arena() {
    using Platform::NavMeshBox;
    // The ground is centred at -0.5 with a height of 1, so its top lies at y = 0, where the walls
    // begin and the agents are placed.
    std::vector<NavMeshBox> boxes = {NavMeshBox::Make({0, -0.5f, 0}, {100, 1, 100}, true, {}, "ground")};
    boxes.push_back(NavMeshBox::Make({0, 1.5f, 49}, {100, 3, 2}, false));
    boxes.push_back(NavMeshBox::Make({0, 1.5f, -49}, {100, 3, 2}, false));
    boxes.push_back(NavMeshBox::Make({49, 1.5f, 0}, {2, 3, 100}, false));
    boxes.push_back(NavMeshBox::Make({-49, 1.5f, 0}, {2, 3, 100}, false));
    for (int i = 0; i < 16; ++i) {
        // The sixteen inner walls form a 4 x 4 grid from -36 to 36, each turned 15 degrees more
        // than the one before. Number 5 stands at x = -12, z = -12, turned by 75 degrees.
        const float x = -36.0f + static_cast<float>(i % 4) * 24.0f;
        const float z = -36.0f + static_cast<float>(i / 4) * 24.0f;
        const glm::quat turn = glm::angleAxis(glm::radians(15.0f * static_cast<float>(i)), glm::vec3(0, 1, 0));
        boxes.push_back(NavMeshBox::Make({x, 1.5f, z}, {8, 3, 1.5f}, false, turn));
    }
    return boxes;
}

// Ten crates and columns standing about, carved into the mesh.
void AddObstacles(Platform::NavMesh& mesh) {
    for (int i = 0; i < 10; ++i) {
        Platform::NavObstacleVolume v;
        v.shape = i % 2 ? Platform::NavMeshObstacleShape::Cylinder : Platform::NavMeshObstacleShape::Box;
        // Obstacles are 7 m apart in x and cycle through three rows in z. Number 4 is a box at x =
        // -2, z = 0; number 5 is a cylinder at x = 5, z = -12.
        v.center = {-30.0f + static_cast<float>(i) * 7.0f, 1.0f, 12.0f - static_cast<float>(i % 3) * 12.0f};
        v.halfExtents = {1.0f, 1.0f, 1.0f};
        v.radius = 1.0f;
        v.height = 2.0f;
        v.yaw = 0.3f * static_cast<float>(i);
        mesh.AddObstacle(v);
    }
}

void BM_NavMeshBuildArena(benchmark::State& state) {
    Platform::Log::SetLevel(Platform::LogLevel::Warning);
    const auto boxes = Arena();
    Platform::NavMesh mesh;
    // The obstacles are registered once, outside the loop, since adding them per iteration would
    // make each build carve more than the last.
    AddObstacles(mesh);
    for (auto _ : state) {
        auto result = mesh.Build({}, boxes);
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.polygons);
    }
    // One more build after the timed loop supplies the polygon count without touching the
    // measurement.
    state.counters["polygons"] = mesh.Build({}, boxes).polygons;
}
BENCHMARK(BM_NavMeshBuildArena)->Unit(benchmark::kMillisecond);

struct CrowdWorld {
    std::unique_ptr<Platform::Engine> engine;
    std::vector<Platform::NavMeshAgent*> agents;

    explicit CrowdWorld(int count) {
        Platform::Log::SetLevel(Platform::LogLevel::Warning);
        Platform::EngineOptions options;
        options.headless = true;
        options.dataDir = std::filesystem::temp_directory_path() / "vorad-nav-bench";
        engine = std::make_unique<Platform::Engine>(options);
        engine->Scenes().CreateScene("Bench");
        Platform::NavMesh& mesh = Platform::NavMesh::Current();
        AddObstacles(mesh);
        // The mesh has to be built before the agents are placed, because RandomPoint samples it.
        mesh.Build({}, Arena());
        // A fixed seed repeats the same starting points, speeds and targets from run to run.
        Platform::Random::Seed(7);
        for (int i = 0; i < count; ++i) {
            auto* o = Platform::GameObject::Create("Unit");
            o->transform()->SetPosition(RandomPoint());
            auto* a = o->AddComponent<Platform::NavMeshAgent>();
            a->speed = 3.5f + Platform::Random::Range(0.0f, 1.5f);
            a->acceleration = 25;
            // The first agent alone gets priority 0; the others cycle through 1 to 98, so agent 97
            // gets 98 and agent 98 gets 1.
            a->avoidancePriority = i == 0 ? 0 : 1 + i % 98;
            agents.push_back(a);
        }
        engine->Frame(kStep);
        Retarget();
    }

    // Draws points until one lies within 1 m of the mesh and returns the position on the mesh, not
    // the raw draw. It needs a mesh with walkable ground in this range, as the loop has no other
    // way out. The limit of 45 stays clear of the boundary walls, whose inner faces are at 48.
    static glm::vec3 RandomPoint() {
        for (;;) {
            glm::vec3 p(Platform::Random::Range(-45.0f, 45.0f), 0, Platform::Random::Range(-45.0f, 45.0f));
            Platform::NavMeshHit hit;
            if (Platform::NavMesh::Current().SamplePosition(p, 1.0f, hit)) return hit.position;
        }
    }

    // Walks everyone across to a fresh point, so the crowd keeps moving.
    void Retarget() {
        for (auto* a : agents) a->SetDestination(RandomPoint());
    }
};

// One navigation step of n agents walking with avoidance.
void BM_CrowdStep(benchmark::State& state) {
    CrowdWorld world(static_cast<int>(state.range(0)));
    auto& system = Platform::NavigationSystem::Instance();
    // Sixty untimed ticks, one second of walking, let the agents get up to speed first.
    for (int i = 0; i < 60; ++i) system.Tick(kStep);
    int steps = 0;
    for (auto _ : state) {
        system.Tick(kStep);
        // New targets come every 240 steps, which is 4 s of walking, and are handed out with the
        // clock stopped, so only the ticks count.
        if (++steps % 240 == 0) {
            state.PauseTiming();
            world.Retarget();
            state.ResumeTiming();
        }
    }
    int moving = 0;
    // Counts the agents still faster than 0.1 m/s at the end, to show whether the timed crowd was
    // really walking.
    for (auto* a : world.agents) moving += glm::length(a->Velocity()) > 0.1f ? 1 : 0;
    state.counters["moving"] = moving;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdStep)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// Battlers following their champion: every agent gets a destination that moved a
// little since the last step, then the step runs.
void BM_CrowdFollowStep(benchmark::State& state) {
    CrowdWorld world(static_cast<int>(state.range(0)));
    auto& system = Platform::NavigationSystem::Instance();
    glm::vec3 leader(-30, 0, -20);
    glm::vec3 heading(1, 0, 0.3f);
    for (auto _ : state) {
        leader += heading * (3.5f * kStep);
        // The leader advances about 0.058 m in x per step and turns back once past 30 on either
        // side, so the run can last for any number of iterations.
        if (std::abs(leader.x) > 30) heading = -heading;
        for (size_t i = 0; i < world.agents.size(); ++i) {
            // Followers spread over five rings, 1.5 to 5.5 m from the leader, at angles 0.7 rad
            // apart. Follower 7 aims 3.5 m away at 4.9 rad.
            const float ring = 1.5f + static_cast<float>(i % 5);
            const float angle = static_cast<float>(i) * 0.7f;
            world.agents[i]->SetDestination(leader + ring * glm::vec3(std::cos(angle), 0, std::sin(angle)));
        }
        system.Tick(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdFollowStep)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
