/*
 * Pins down the order and timing rules of the update loop, and of the timers that run under it.
 * Probes write their name and the layer they were ticked on into one log; Tick clears that log,
 * runs a single frame and returns what was written, so each expectation reads as the exact
 * sequence of one frame. Registrations and removals are queued and take effect at the next pass,
 * while destroying an object takes effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/GameObject.h"
#include "TestWorld.h"
#include "Timer.h"
#include "UpdateSystem.h"

using namespace Vorad;

namespace {

// Records every tick into a shared log, and runs an optional action on its tick.
struct Probe : IUpdatable {
    Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void UpdateObject(UpdateLayer layer, float) override {
        // The layer is logged as its number, so "a:1" is a ticked on Update and "a:4" is a ticked
        // on LateUpdate.
        log.push_back(name + ":" + std::to_string(static_cast<int>(layer)));
        // Runs after the entry is logged, so a probe that removes itself or others still shows up
        // for this pass.
        if (action) action();
    }
    std::string name;
    // Refers to the fixture's log, which all probes of a test share; that is what makes their
    // relative order visible.
    std::vector<std::string>& log;
    std::function<void()> action;
};

class UpdateLoop : public ::testing::Test {
protected:
    UpdateLoop() : world(false) {
        auto* go = Platform::GameObject::Create("Services");
        go->AddComponent<UpdateSystem>();
    }
    std::vector<std::string> Tick() {
        log.clear();
        world.Frames(1);
        return log;
    }
    TestWorld world;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(UpdateLoop, RegistrationIsDeferredToTheNextTickAndKeepsOrder) {
    Probe a("a", log), b("b", log), c("c", log);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update);
    UpdateSystem::AddToUpdate(&b, UpdateLayer::Update);
    // c is registered by a during a's tick: first ticked next pass, after b.
    a.action = [&] {
        UpdateSystem::AddToUpdate(&c, UpdateLayer::Update);
        a.action = nullptr;
    };
    EXPECT_EQ(Tick(), (Log{"a:1", "b:1"}));
    EXPECT_EQ(Tick(), (Log{"a:1", "b:1", "c:1"}));
}

// Removal is queued like registration: b is removed before its turn and is still ticked in that
// pass. Both removals show one frame later, when only c is left.
TEST_F(UpdateLoop, RemovalDuringATickStillTicksObjectsNotYetReached) {
    Probe a("a", log), b("b", log), c("c", log);
    for (Probe* p : {&a, &b, &c}) UpdateSystem::AddToUpdate(p, UpdateLayer::Update);
    Tick();
    a.action = [&] {
        UpdateSystem::RemoveFromUpdate(&b, UpdateLayer::Update);
        UpdateSystem::RemoveFromUpdate(&a, UpdateLayer::Update); // itself: safe
        a.action = nullptr;
    };
    EXPECT_EQ(Tick(), (Log{"a:1", "b:1", "c:1"}));
    EXPECT_EQ(Tick(), (Log{"c:1"}));
}

TEST_F(UpdateLoop, PendingAddAndRemoveCancelAndReAddMovesToTheEnd) {
    Probe a("a", log), b("b", log), c("c", log);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update);
    UpdateSystem::AddToUpdate(&b, UpdateLayer::Update);
    UpdateSystem::AddToUpdate(&c, UpdateLayer::Update);
    UpdateSystem::RemoveFromUpdate(&c, UpdateLayer::Update); // same interval: cancels
    EXPECT_EQ(Tick(), (Log{"a:1", "b:1"}));
    UpdateSystem::RemoveFromUpdate(&a, UpdateLayer::Update);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update);
    // Adds apply before removals: a is appended, then its first entry removed.
    EXPECT_EQ(Tick(), (Log{"b:1", "a:1"}));
}

// Each registration is an entry of its own, and a removal takes out one entry, so two adds need
// two removals.
TEST_F(UpdateLoop, NoDuplicateCheckTwiceRegisteredTicksTwice) {
    Probe a("a", log);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update);
    EXPECT_EQ(Tick(), (Log{"a:1", "a:1"}));
    UpdateSystem::RemoveFromUpdate(&a, UpdateLayer::Update);
    EXPECT_EQ(Tick(), (Log{"a:1"}));
    UpdateSystem::RemoveFromUpdate(&a, UpdateLayer::Update);
    EXPECT_EQ(Tick(), (Log{}));
}

// Update is 1 and LateUpdate is 4, so the combined mask is 5 and a is ticked once for each bit.
// The masks 0 and 16 match no layer, so their probes stay silent without disturbing the others.
TEST_F(UpdateLoop, MaskFiveTicksUpdateThenLateUpdateAndEndOfFrameRunsLast) {
    Probe a("a", log), e("e", log), none("none", log), bogus("bogus", log);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update | UpdateLayer::LateUpdate);
    UpdateSystem::AddToUpdate(&e, UpdateLayer::EndOfFrame);
    UpdateSystem::AddToUpdate(&none, static_cast<UpdateLayer>(0));
    UpdateSystem::AddToUpdate(&bogus, static_cast<UpdateLayer>(16)); // no such layer
    EXPECT_EQ(Tick(), (Log{"a:1", "a:4", "e:8"}));
}

TEST_F(UpdateLoop, FixedUpdateFollowsThePhysicsStep) {
    Probe f("f", log);
    UpdateSystem::AddToUpdate(&f, UpdateLayer::FixedUpdate);
    int fixedTicks = 0;
    // A frame is shorter than a fixed step, so some frames log nothing. The sum over 60 frames is
    // what counts: 1 s / 0.02 s = 50.
    for (int i = 0; i < 60; ++i) fixedTicks += static_cast<int>(Tick().size());
    // One second of 1/60 s frames holds fifty 0.02 s steps, give or take the first.
    EXPECT_NEAR(fixedTicks, 50, 1);
}

// Destruction cannot wait for the next pass as a removal does: b is freed during a's tick, and
// reaching its entry afterwards would call through a dangling pointer.
TEST_F(UpdateLoop, ADestroyedObjectLeavesTheLoopAtOnce) {
    Probe a("a", log);
    auto b = std::make_unique<Probe>("b", log);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update);
    UpdateSystem::AddToUpdate(b.get(), UpdateLayer::Update);
    Tick();
    a.action = [&] { b.reset(); };
    EXPECT_EQ(Tick(), (Log{"a:1"}));
}

TEST_F(UpdateLoop, CallsWithoutAnUpdateSystemAreIgnored) {
    Probe a("a", log);
    // Destroys the object that carries the system, which also clears the instance. Later calls
    // must then do nothing, as can happen while a scene is being torn down.
    Platform::DestroyImmediate(UpdateSystem::Instance()->gameObject());
    ASSERT_EQ(UpdateSystem::Instance(), nullptr);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Update);
    UpdateSystem::RemoveFromUpdate(&a, UpdateLayer::Update);
    EXPECT_EQ(Tick(), (Log{}));
}

TEST_F(UpdateLoop, ASecondUpdateSystemDestroysItself) {
    auto* second = Platform::GameObject::Create("Second");
    second->AddComponent<UpdateSystem>();
    world.Frames(1);
    EXPECT_NE(UpdateSystem::Instance(), nullptr);
    EXPECT_EQ(UpdateSystem::Instance()->gameObject()->Name(), "Services");
}

TEST_F(UpdateLoop, TimerFiresOnceAndRemainingTimeFollows) {
    int fired = 0;
    auto zero = Timer::Create(0, [&] { ++fired; });
    world.Frames(1);
    EXPECT_EQ(fired, 1); // duration 0 fires on its first tick
    world.Frames(5);
    EXPECT_EQ(fired, 1);
    EXPECT_LE(zero->RemainingTime(), 0);

    auto t = Timer::Create(0.5f, [&] { ++fired; });
    // 12 frames are 0.2 s, so about 0.3 s is left when the timer stops. The 60 frames that follow
    // would be more than enough to fire it if it still ran.
    world.Frames(12);
    t->Stop();
    const float atStop = t->RemainingTime();
    EXPECT_GT(atStop, 0);
    world.Frames(60);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(t->RemainingTime(), atStop);
    t->Start();
    // 40 frames are 0.67 s, longer than the whole duration, so this does not depend on whether
    // Start resumes or begins again.
    world.Frames(40);
    EXPECT_EQ(fired, 2);
}

TEST_F(UpdateLoop, ATimerNobodyHoldsStillFires) {
    int fired = 0;
    // The returned handle is dropped at once, so something other than the caller has to keep the
    // timer alive until it fires.
    Timer::Create(0.1f, [&] { ++fired; });
    world.Frames(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(UpdateLoop, ATimerWithoutEndCallbackJustStops) {
    Timer t(0.05f);
    t.Start();
    world.Frames(10);
    EXPECT_FALSE(t.IsRunning());
}

} // namespace
