#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Navigation/NavigationSystem.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

using namespace Platform;
using namespace PlatformTests;

namespace {

constexpr float kStep = 1.0f / 60.0f;

NavMeshBox Ground(float size) { return NavMeshBox::Make({0, -0.5f, 0}, {size, 1, size}, true, {}, "ground"); }
NavMeshBox Wall(glm::vec3 center, glm::vec3 size) { return NavMeshBox::Make(center, size, false, {}, "wall"); }

float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

class PlatformNavAgent : public PlatformWorld {
protected:
    void Map(const std::vector<NavMeshBox>& boxes) {
        const NavMeshBuildResult result = NavMesh::Current().Build({}, boxes);
        ASSERT_TRUE(result) << result.error;
    }

    NavMeshAgent* Spawn(const std::string& name, glm::vec3 at, int priority = 50) {
        GameObject* o = Make(name);
        o->transform()->SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 4;
        agent->acceleration = 20;
        agent->avoidancePriority = priority;
        return agent;
    }

    static glm::vec3 At(const NavMeshAgent* a) { return a->transform()->Position(); }

    static bool Arrived(const NavMeshAgent* a, glm::vec3 where, float within = 0.1f) {
        return Flat(At(a) - where) < within && Flat(a->Velocity()) < 0.01f;
    }

    // Frames until done() holds (checked before each), at most seconds long;
    // each() runs before every frame.
    bool RunUntil(float seconds, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        const int frames = static_cast<int>(seconds / kStep);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (each) each();
            Frame();
        }
        return done();
    }
};

TEST_F(PlatformNavAgent, ReachesADestinationRoundAWallFacingWhereItGoes) {
    Map({Ground(30), Wall({0, 1, 0}, {16, 2, 1})});
    NavMeshAgent* a = Spawn("Walker", {0, 0, -6});
    const glm::vec3 goal(0, 0, 6);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->HasPath());
    EXPECT_EQ(a->PathStatus(), NavPathStatus::Complete);
    // Round the wall's end: corners 0.6 m off it.
    EXPECT_NEAR(a->RemainingDistance(), 2 * std::sqrt(8.6f * 8.6f + 4.9f * 4.9f) + 2.2f, 0.5f);
    EXPECT_NEAR(Flat(a->Destination() - goal), 0, 0.01f);

    int frames = 0;
    bool faced = false;
    const bool arrived = RunUntil(
        15, [&] { return Arrived(a, goal, 0.05f); },
        [&] {
            ++frames;
            const glm::vec3 p = At(a);
            EXPECT_FALSE(std::abs(p.x) < 7.9f && std::abs(p.z) < 0.9f) << "in the wall at " << p.x << ", " << p.z;
            EXPECT_NEAR(p.y, 0, 0.05f);
            if (Flat(a->Velocity()) > 3.5f)
                faced = faced || glm::dot(a->transform()->Forward(), glm::normalize(a->Velocity())) > 0.95f;
        });
    ASSERT_TRUE(arrived) << At(a).x << ", " << At(a).z;
    EXPECT_TRUE(faced);
    EXPECT_GT(frames * kStep, 21.0f / 4.0f); // no faster than top speed allows
    EXPECT_NEAR(a->RemainingDistance(), 0, 0.05f);
    EXPECT_TRUE(a->HasPath());
    a->ResetPath();
    EXPECT_FALSE(a->HasPath());
    EXPECT_EQ(a->PathStatus(), NavPathStatus::Invalid);
    EXPECT_EQ(a->RemainingDistance(), 0);
}

TEST_F(PlatformNavAgent, AWrittenVelocityMovesAlongTheMeshAndWallsStopIt) {
    Map({Ground(30), Wall({0, 1, 0}, {16, 2, 1})});
    NavMeshAgent* a = Spawn("Steered", {0, 0, -3});
    a->acceleration = 10;

    // In the open, one frame moves exactly the velocity's step.
    const glm::vec3 start = At(a);
    a->SetVelocity({2, 0, 0});
    EXPECT_EQ(a->Velocity(), glm::vec3(2, 0, 0));
    Frame();
    EXPECT_NEAR(At(a).x - start.x, 2 * kStep, 1e-4f);
    EXPECT_NEAR(At(a).z, start.z, 1e-5f);

    // Into the wall: it stops at the walkable edge, 0.6 m off the wall.
    RunUntil(
        3, [] { return false; },
        [&] {
            a->SetVelocity({0, 0, 4});
        });
    EXPECT_NEAR(At(a).z, -1.1f, 0.1f);
    EXPECT_LT(std::abs(a->Velocity().z), 0.5f);
    // Slanted into it, it slides along.
    const float x0 = At(a).x;
    RunUntil(
        1, [] { return false; },
        [&] {
            a->SetVelocity({3, 0, 3});
        });
    EXPECT_GT(At(a).x - x0, 2.5f);
    EXPECT_NEAR(At(a).z, -1.1f, 0.1f);

    // Let go: it brakes at its acceleration and stands.
    Frame();
    EXPECT_GT(Flat(a->Velocity()), 0.5f);
    RunUntil(1, [] { return false; });
    EXPECT_EQ(Flat(a->Velocity()), 0);
    const glm::vec3 rest = At(a);
    RunUntil(0.5f, [] { return false; });
    EXPECT_EQ(At(a), rest);
}

TEST_F(PlatformNavAgent, TheStepFollowsScaledTime) {
    Map({Ground(30)});
    NavMeshAgent* a = Spawn("Walker", {-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    Frames(30);
    Time::SetTimeScale(0);
    const glm::vec3 paused = At(a);
    Frames(30);
    EXPECT_EQ(At(a), paused);
    Time::SetTimeScale(0.5f);
    a->SetVelocity({4, 0, 0});
    Frame();
    EXPECT_NEAR(At(a).x - paused.x, 4 * kStep * 0.5f, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(PlatformNavAgent, DisabledAgentsStopAndComeBackWithoutTheirPath) {
    Map({Ground(30)});
    NavMeshAgent* a = Spawn("Walker", {-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    RunUntil(1, [] { return false; });
    const glm::vec3 stoppedAt = At(a);
    EXPECT_GT(stoppedAt.x, -8);

    a->SetEnabled(false);
    RunUntil(1, [] { return false; });
    EXPECT_EQ(At(a), stoppedAt);
    EXPECT_FALSE(a->HasPath());
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_EQ(a->Velocity(), glm::vec3(0));
    EXPECT_FALSE(a->SetDestination({0, 0, 5}));
    EXPECT_FALSE(a->Warp({0, 0, 5}));
    a->SetVelocity({3, 0, 0});
    Frame();
    EXPECT_EQ(At(a), stoppedAt);

    a->SetEnabled(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_FALSE(a->HasPath());
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    EXPECT_TRUE(RunUntil(8, [&] { return Arrived(a, {10, 0, 0}); }));

    // An inactive object stops the same way; destroying walkers mid-way is safe.
    NavMeshAgent* b = Spawn("Hidden", {0, 0, -5});
    NavMeshAgent* c = Spawn("Doomed", {0, 0, 5});
    NavMeshAgent* d = Spawn("Gone", {-5, 0, 5});
    for (auto* w : {b, c, d}) ASSERT_TRUE(w->SetDestination(At(w) + glm::vec3(8, 0, 0)));
    Frames(10);
    const glm::vec3 hiddenAt = At(b);
    b->gameObject()->SetActive(false);
    Destroy(c->gameObject());
    DestroyImmediate(d->gameObject());
    Frames(30);
    EXPECT_EQ(At(b), hiddenAt);
    EXPECT_EQ(NavigationSystem::Instance().Crowd().Count(), 1);
}

TEST_F(PlatformNavAgent, ALowerNumberPushesThroughAHigherOneAndNotTheOtherWayRound) {
    Map({Ground(30)});
    struct Case {
        int walker;
        int stander;
    };
    for (const Case c : {Case{10, 60}, Case{60, 10}, Case{50, 50}, Case{1, 99}, Case{99, 1}}) {
        NavMeshAgent* stander = Spawn("Stander", {0, 0, 0}, c.stander);
        NavMeshAgent* walker = Spawn("Walker", {-6, 0, 0}, c.walker);
        Frame();
        const glm::vec3 standerStart = At(stander);
        const glm::vec3 goal(6, 0, 0);
        ASSERT_TRUE(walker->SetDestination(goal));
        float deviation = 0;
        const bool arrived = RunUntil(
            10, [&] { return Arrived(walker, goal); },
            [&] { deviation = std::max(deviation, std::abs(At(walker).z)); });
        EXPECT_TRUE(arrived) << c.walker << " through " << c.stander;
        const float pushed = Flat(At(stander) - standerStart);
        if (c.walker < c.stander) {
            // It walks its line; the other steps aside rather than being shoved along it.
            EXPECT_EQ(deviation, 0) << c.walker << " through " << c.stander;
            EXPECT_GT(pushed, 0.5f) << c.walker << " through " << c.stander;
            EXPECT_LT(std::abs(At(stander).x), 2.0f) << c.walker << " through " << c.stander;
            EXPECT_GT(std::abs(At(stander).z), 0.9f) << c.walker << " through " << c.stander;
        } else {
            // It goes round, and cannot move the other at all (or, between equals, hardly).
            EXPECT_GT(deviation, 0.5f) << c.walker << " through " << c.stander;
            if (c.walker > c.stander) {
                EXPECT_EQ(pushed, 0) << c.walker << " through " << c.stander;
            } else {
                EXPECT_LT(pushed, 0.3f) << c.walker << " through " << c.stander;
            }
        }
        DestroyImmediate(stander->gameObject());
        DestroyImmediate(walker->gameObject());
    }
}

TEST_F(PlatformNavAgent, PriorityZeroIsNeverPushed) {
    Map({Ground(30)});
    NavMeshAgent* rock = Spawn("Player", {0, 0, 0}, 0);
    Frame();
    const glm::vec3 start = At(rock);
    // Walkers of every kind cross its spot from four sides at once, and two walk
    // right into it with written velocities, one of them its equal.
    const std::array<int, 4> priorities = {0, 1, 50, 99};
    const std::array<glm::vec3, 4> from = {glm::vec3(-6, 0, 0), glm::vec3(6, 0, 0), glm::vec3(0, 0, -6),
                                           glm::vec3(0, 0, 6)};
    std::vector<NavMeshAgent*> walkers;
    for (size_t i = 0; i < from.size(); ++i) {
        walkers.push_back(Spawn("Walker", from[i], priorities[i]));
        walkers.back()->speed = 3 + static_cast<float>(i) * 0.5f;
    }
    NavMeshAgent* rammer = Spawn("Rammer", {-3, 0, 0.2f}, 1);
    NavMeshAgent* equal = Spawn("Equal", {0.2f, 0, 3}, 0);
    Frame();
    for (size_t i = 0; i < walkers.size(); ++i) ASSERT_TRUE(walkers[i]->SetDestination(-from[i]));
    const bool arrived = RunUntil(
        15,
        [&] {
            for (size_t i = 0; i < walkers.size(); ++i)
                if (!Arrived(walkers[i], -from[i], 0.3f)) return false;
            return true;
        },
        [&] {
            rammer->SetVelocity({2, 0, 0});
            equal->SetVelocity({0, 0, -2});
            ASSERT_EQ(At(rock), start);
        });
    EXPECT_TRUE(arrived);
    EXPECT_EQ(At(rock), start);
}

TEST_F(PlatformNavAgent, EqualsSwapPlacesGivingWayToEachOther) {
    Map({Ground(30)});
    NavMeshAgent* a = Spawn("West", {-6, 0, 0});
    NavMeshAgent* b = Spawn("East", {6, 0, 0});
    Frame();
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
    float closest = 100;
    const bool arrived = RunUntil(
        10,
        [&] {
            return Arrived(a, {6, 0, 0}, 0.2f) && Arrived(b, {-6, 0, 0}, 0.2f);
        },
        [&] { closest = std::min(closest, Flat(At(a) - At(b))); });
    EXPECT_TRUE(arrived);
    EXPECT_GT(closest, 0.8f); // radii 0.5 each: they pass, barely touching
}

TEST_F(PlatformNavAgent, StopsAtTheStoppingDistanceAndWaitsWhileStopped) {
    Map({Ground(30)});
    for (float stopping : {0.0f, 1.5f}) {
        NavMeshAgent* a = Spawn("Walker", {-8, 0, 0});
        a->stoppingDistance = stopping;
        Frame();
        ASSERT_TRUE(a->SetDestination({8, 0, 0}));
        const bool stood = RunUntil(10, [&] { return At(a).x > 0 && Flat(a->Velocity()) == 0; });
        EXPECT_TRUE(stood) << stopping;
        EXPECT_NEAR(a->RemainingDistance(), stopping, 0.05f) << stopping;
        DestroyImmediate(a->gameObject());
    }

    NavMeshAgent* a = Spawn("Walker", {-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    RunUntil(1, [] { return false; });
    a->SetIsStopped(true);
    RunUntil(1, [] { return false; });
    EXPECT_EQ(Flat(a->Velocity()), 0);
    const glm::vec3 held = At(a);
    Frames(30);
    EXPECT_EQ(At(a), held);
    EXPECT_TRUE(a->HasPath());
    a->SetIsStopped(false);
    EXPECT_TRUE(RunUntil(8, [&] { return Arrived(a, {8, 0, 0}); }));
}

// Agents sample their way among others in turns and keep a sample for a step in
// between. Turned round, one must answer its new wish in the very next step,
// whichever turn it falls in.
TEST_F(PlatformNavAgent, AnAgentTurnedRoundAmongOthersAnswersAtOnce) {
    Map({Ground(30)});
    for (int wait : {0, 1}) {
        NavMeshAgent* a = Spawn("Walker", {-6, 0, 0});
        NavMeshAgent* b = Spawn("Bystander", {0, 0, 2});
        Frame();
        ASSERT_TRUE(a->SetDestination({8, 0, 0}));
        Frames(40 + wait);
        const glm::vec3 before = a->Velocity();
        ASSERT_GT(before.x, 3.0f) << wait; // at speed, eastwards, the bystander in range
        ASSERT_TRUE(a->SetDestination({-8, 0, 0}));
        Frame();
        const glm::vec3 after = a->Velocity();
        EXPECT_LT(after.x - before.x, -0.3f) << wait << ": still " << after.x; // braking at full acceleration
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

// An agent that stands still keeps its corners from step to step; sent elsewhere
// meanwhile, it must want to go the new way, not the old one.
TEST_F(PlatformNavAgent, AStandingAgentSentElsewhereWantsToGoTheNewWay) {
    Map({Ground(30), Wall({0, 1, 0}, {16, 2, 1})});
    NavMeshAgent* a = Spawn("Walker", {0, 0, -3});
    // It cannot speed up, so it stands, and still says where it wants to go.
    a->acceleration = 0;
    a->autoBraking = false;
    const glm::vec3 home = At(a);
    struct Case {
        glm::vec3 destination;
        glm::vec3 heading;
    };
    const std::vector<Case> cases = {
        {{3, 0, -1}, {3, 0, 2}},     // the destination dragged along a little
        {{-6, 0, 4}, {-8.6f, 0, 2}}, // behind the wall: round its west end
        {{6, 0, 4}, {8.6f, 0, 2}},   // ...and its east end
        {{3, 0, -3}, {1, 0, 0}},     // back where it began
    };
    ASSERT_TRUE(a->SetDestination({3, 0, -3}));
    Frames(5);
    for (const Case& c : cases) {
        ASSERT_TRUE(a->SetDestination(c.destination));
        Frames(5);
        ASSERT_EQ(At(a), home);
        const glm::vec3 d = a->DesiredVelocity();
        ASSERT_GT(Flat(d), 0.1f) << c.destination.x;
        EXPECT_GT(glm::dot(glm::normalize(d), glm::normalize(c.heading)), 0.99f)
            << c.destination.x << ", " << c.destination.z << ": heads " << d.x << ", " << d.z;
    }
}

TEST_F(PlatformNavAgent, WarpsAndTransformMovesPutTheAgentOnTheMesh) {
    Map({Ground(30), Wall({0, 1, 5}, {4, 2, 4})});
    NavMeshAgent* a = Spawn("Unit", {-5, 0, -5});
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    EXPECT_TRUE(a->Warp({8, 0.5f, 8}));
    EXPECT_NEAR(Flat(At(a) - glm::vec3(8, 0, 8)), 0, 1e-4f);
    EXPECT_NEAR(At(a).y, 0, 0.01f);
    EXPECT_FALSE(a->HasPath());
    EXPECT_FALSE(a->Warp({100, 0, 0}));
    EXPECT_NEAR(Flat(At(a) - glm::vec3(8, 0, 8)), 0, 1e-4f);

    // Moved by other code into the wall: it comes out onto the mesh's edge.
    a->transform()->SetPosition({0, 0, 4});
    Frame();
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(At(a).z, 2.4f, 0.25f);
    // ...and walks from there.
    ASSERT_TRUE(a->SetDestination({0, 0, -5}));
    EXPECT_TRUE(RunUntil(5, [&] { return Arrived(a, {0, 0, -5}); }));

    // A destination far from the mesh is refused and changes nothing.
    EXPECT_FALSE(a->SetDestination({0, 0, 100}));
    EXPECT_TRUE(a->HasPath());
    EXPECT_NEAR(Flat(a->Destination() - glm::vec3(0, 0, -5)), 0, 0.01f);
    // Placed far off the mesh it is not on it, says so once, and stays put.
    Logged().clear();
    NavMeshAgent* lost = Spawn("Lost", {0, 0, 60});
    Frames(3);
    EXPECT_FALSE(lost->IsOnNavMesh());
    EXPECT_EQ(At(lost), glm::vec3(0, 0, 60));
    EXPECT_EQ(std::count_if(Logged().begin(), Logged().end(),
                            [](const std::string& l) { return l.find("'Lost'") != std::string::npos; }),
              1);
}

TEST_F(PlatformNavAgent, AgentsWaitForAMeshAndFollowItThroughRebuilds) {
    NavMeshAgent* a = Spawn("Early", {3, 0, 3});
    Frames(2);
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({-8, 0, -8}));
    EXPECT_EQ(At(a), glm::vec3(3, 0, 3));

    Map({Ground(30)});
    Frame();
    EXPECT_TRUE(a->IsOnNavMesh());
    const glm::vec3 goal(-8, 0, -8);
    ASSERT_TRUE(a->SetDestination(goal));
    RunUntil(0.5f, [] { return false; });
    // Rebuilt under its feet with a wall across the way: it goes round.
    Map({Ground(30), Wall({-4, 1, -4}, {8, 2, 0.6f})});
    // Cleared: it stands; built again: it carries on.
    RunUntil(0.5f, [] { return false; });
    NavMesh::Current().Clear();
    Frame();
    const glm::vec3 waiting = At(a);
    Frames(20);
    EXPECT_EQ(At(a), waiting);
    Map({Ground(30), Wall({-4, 1, -4}, {8, 2, 0.6f})});
    EXPECT_TRUE(RunUntil(
        10, [&] { return Arrived(a, goal); },
        [&] {
            const glm::vec3 p = At(a);
            EXPECT_FALSE(std::abs(p.x + 4) < 3.9f && std::abs(p.z + 4) < 0.7f) << p.x << ", " << p.z;
        }));
}

// The same scene twice gives the same positions to the last bit.
std::vector<glm::vec3> Crowd(int agents, int frames) {
    Engine engine(TestEngineOptions());
    engine.Scenes().CreateScene("Test");
    const std::array<NavMeshBox, 4> boxes = {Ground(40), Wall({0, 1, 0}, {12, 2, 1}), Wall({-8, 1, 8}, {1, 2, 8}),
                                             Wall({8, 1, -8}, {6, 2, 6})};
    EXPECT_TRUE(NavMesh::Current().Build({}, boxes));
    std::vector<NavMeshAgent*> list;
    for (int i = 0; i < agents; ++i) {
        GameObject* o = GameObject::Create("Agent");
        const float x = -15.0f + static_cast<float>(i % 8) * 1.6f;
        const float z = -15.0f + static_cast<float>(i / 8) * 1.6f;
        o->transform()->SetPosition({x, 0, z});
        auto* a = o->AddComponent<NavMeshAgent>();
        a->avoidancePriority = (i * 37) % 100;
        a->speed = 3.0f + static_cast<float>(i % 3);
        list.push_back(a);
    }
    engine.Frame(kStep);
    for (size_t i = 0; i < list.size(); ++i) {
        const glm::vec3 p = list[i]->transform()->Position();
        list[i]->SetDestination({-p.z + 1, 0, -p.x});
    }
    for (int f = 0; f < frames; ++f) engine.Frame(kStep);
    std::vector<glm::vec3> out;
    for (auto* a : list) out.push_back(a->transform()->Position());
    return out;
}

TEST(PlatformNavDeterminism, TheSameCrowdMovesTheSameWayEveryRun) {
    const std::vector<glm::vec3> first = Crowd(40, 300);
    const std::vector<glm::vec3> second = Crowd(40, 300);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << i;
    }
}

// The system is kept where agents reach it without a lookup: an engine's end
// must drop it, and the next engine must get a new one that it steps.
TEST(PlatformNavSystem, EachEngineGetsItsOwnSystemAndStepsIt) {
    for (int round = 0; round < 2; ++round) {
        Engine engine(TestEngineOptions());
        engine.Scenes().CreateScene("Test");
        EXPECT_EQ(NavigationSystem::Existing(), nullptr) << round;
        NavigationSystem& system = NavigationSystem::Instance();
        EXPECT_EQ(NavigationSystem::Existing(), &system);
        EXPECT_EQ(&NavigationSystem::Instance(), &system);
        EXPECT_EQ(&NavMesh::Current(), &system.Mesh());
        ASSERT_TRUE(NavMesh::Current().Build({}, std::array<NavMeshBox, 1>{Ground(20)}));
        GameObject* o = GameObject::Create("Agent");
        auto* agent = o->AddComponent<NavMeshAgent>();
        engine.Frame(kStep);
        EXPECT_EQ(system.Crowd().Count(), 1) << round;
        ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
        for (int f = 0; f < 30; ++f) engine.Frame(kStep);
        EXPECT_GT(o->transform()->Position().x, 0.5f) << round;
    }
    EXPECT_EQ(NavigationSystem::Existing(), nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
bool g_counting = false;
int g_allocations = 0;
void CountMalloc(const volatile void*, size_t) {
    if (g_counting) ++g_allocations;
}
void IgnoreFree(const volatile void*) {}
#endif

// A destination that moves a little at a time is looked for from the last one's
// polygon: it must land where a search from nowhere near puts it, across
// polygons, along a wall, under and on a deck, and after carving.
TEST_F(PlatformNavAgent, ADestinationMovedALittleLandsWhereAFreshSearchPutsIt) {
    Map({Ground(20), Wall({-4, 1, 0}, {2, 2, 2}), NavMeshBox::Make({6, 3, 6}, {4, 1, 4}, true, {}, "deck"),
         NavMeshBox::Make({-2, 0.15f, -3}, {3, 0.3f, 3}, true, {}, "step"),
         NavMeshBox::Make({-5, 0, 4}, {6, 1, 4}, true, glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 0, 1)),
                          "slope"),
         // Cut off from the rest, so its agent's own polygon is never near the point.
         NavMeshBox::Make({40, -0.5f, 0}, {4, 1, 4}, true, {}, "island")});
    NavMeshAgent* follower = Spawn("Follower", {0, 0, -8});
    NavMeshAgent* reference = Spawn("Reference", {40, 0, 0});
    const auto sweep = [&](const char* when) {
        for (float y : {0.0f, 0.3f, 1.0f, 1.7f, 3.5f}) {
            for (int i = 0; i <= 400; ++i) {
                const float t = static_cast<float>(i) / 400.0f;
                const glm::vec3 point(-9.5f + 19 * t, y, 5 * std::sin(t * 9));
                const bool moved = follower->SetDestination(point);
                reference->ResetPath();
                ASSERT_EQ(moved, reference->SetDestination(point)) << when << " at " << point.x << ", " << point.y;
                if (moved) {
                    EXPECT_EQ(follower->Destination(), reference->Destination()) << when << " at " << point.x;
                }
            }
        }
    };
    sweep("as built");
    NavObstacleVolume box;
    box.center = {1, 0, 2};
    box.halfExtents = {1.5f, 1, 1.5f};
    NavMesh::Current().AddObstacle(box);
    sweep("carved");
}

// The same destination asked for again is looked up again once the polygons under
// it changed: carved away, or back after the carving ends.
TEST_F(PlatformNavAgent, TheSameDestinationAgainFollowsTheMeshUnderIt) {
    Map({Ground(20)});
    NavMeshAgent* follower = Spawn("Follower", {0, 0, -8});
    NavMeshAgent* reference = Spawn("Reference", {0, 0, 8});
    const glm::vec3 point(1, 0, 2);
    const auto expectFresh = [&](const char* when) {
        ASSERT_TRUE(follower->SetDestination(point)) << when;
        reference->ResetPath();
        ASSERT_TRUE(reference->SetDestination(point)) << when;
        EXPECT_EQ(follower->Destination(), reference->Destination()) << when;
        ASSERT_TRUE(follower->SetDestination(point)) << when << ", asked twice";
        EXPECT_EQ(follower->Destination(), reference->Destination()) << when << ", asked twice";
    };
    expectFresh("open ground");
    EXPECT_NEAR(Flat(follower->Destination() - point), 0, 1e-4f);

    NavMesh& mesh = NavMesh::Current();
    NavObstacleVolume box;
    box.center = point;
    box.halfExtents = {1.5f, 1, 1.5f};
    const int handle = mesh.AddObstacle(box);
    expectFresh("carved");
    EXPECT_GT(Flat(follower->Destination() - point), 1.4f) << "off the carved box";

    mesh.RemoveObstacle(handle);
    expectFresh("carving ended");
    EXPECT_NEAR(Flat(follower->Destination() - point), 0, 1e-4f);
}

TEST_F(PlatformNavAgent, AStepOfAMovingCrowdAllocatesNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are counted through the sanitizer's hooks";
#else
    Map({Ground(40), Wall({0, 1, 0}, {12, 2, 1})});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 60; ++i) {
        const float x = -15.0f + static_cast<float>(i % 10) * 1.5f;
        const float z = -15.0f + static_cast<float>(i / 10) * 1.5f;
        agents.push_back(Spawn("Agent", {x, 0, z}, (i * 13) % 100));
    }
    Frame();
    for (auto* a : agents) ASSERT_TRUE(a->SetDestination(-At(a)));
    NavMeshAgent* steered = agents.front();
    Frames(30);
    ASSERT_GT(__sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree), 0);
    auto& system = NavigationSystem::Instance();
    g_counting = true;
    for (int i = 0; i < 60; ++i) {
        steered->SetVelocity({1, 0, 1});
        system.Tick(kStep);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    int moving = 0;
    for (auto* a : agents) moving += Flat(a->Velocity()) > 0.1f ? 1 : 0;
    EXPECT_GT(moving, 40);
#endif
}

} // namespace
