/*
 * Exercises how actor input controllers turn orders into agent movement: repeated and dropped
 * orders, the arrival threshold, and the stick's priority over attack points. The fixture loads a
 * map and builds its navigation mesh, Spawn puts a wired walker on it, and counted movement events
 * show whether an order was taken. The stick tests also need MakeJoystick, which sets up the
 * canvas and event system so that simulated keys can drive the stick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Actors/Actor.h"
#include "Actors/ActorInputController.h"
#include "Actors/EnemyActorConfig.h"
#include "Actors/Players/JoystickController.h"
#include "Actors/Players/PlayerInputController.h"
#include "CoroutinesHolder.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Navigation/NavMeshHit.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/UIRect.h"
#include "TestWorld.h"
#include "UpdateSystem.h"

using namespace Vorad::Actors;

namespace {

// A minimal concrete actor with fixed combat numbers. Its configuration is a member, so Spawn can
// set one walker's speed without touching another's, and the configuration lives as long as the
// actor pointing at it.
class WalkingActor : public Actor {
public:
    Vorad::Actors::EnemyActorConfig stats;

protected:
    void Awake() override {
        config = &stats; // before the base wakes: it reads the speed
        Actor::Awake();
    }
    float CalculateInitialDamage() override { return 1; }
    float CalculateInitialAttackSpeed() override { return 1; }
    float CalculateInitialMaxHealth() override { return 100; }
    float CalculateInitialArmor() override { return 1; }
    Platform::AssetPath DamageFloatingTextPrefab() const override { return {}; }
    Platform::AssetPath GetHPBar() const override { return {}; }
};

// An input controller with nothing of its own, to exercise the base.
class PlainController : public ActorInputController {};

// A shipped map with its navigation mesh, the update loop and nothing else.
class InputControllers : public ::testing::Test {
protected:
    InputControllers() : world(false) {
        auto* scene = world.engine->Scenes().LoadSceneImmediate("Scenes/OpenField");
        world.engine->Scenes().SetActiveScene(scene);
        auto built = Platform::NavMesh::Current().Build();
        EXPECT_TRUE(built) << built.error;
        auto* services = Platform::GameObject::Create("Services");
        services->AddComponent<Vorad::UpdateSystem>();
        services->AddComponent<Vorad::CoroutinesHolder>();
        // One frame runs with both services in place before a test spawns its first walker.
        world.Frames(1);
    }

    template <class Controller>
    WalkingActor* Spawn(glm::vec3 at, Controller** controller) {
        Platform::NavMeshHit hit;
        // Snaps the requested point to the mesh, looking up to 3 units away, so the agent starts
        // on walkable ground. The walker may therefore stand somewhere other than the requested
        // point, and tests that need its position read it back from the transform. A failed lookup
        // marks the test as failed but does not stop the helper.
        EXPECT_TRUE(Platform::NavMesh::Current().SamplePosition(at, 3, hit));
        auto* object = Platform::GameObject::Create("Walker");
        // The object stays inactive while it is put together, so that Awake runs only once the
        // speed, agent, controller and body pivot are set. Adding the components to an active
        // object would wake them half wired.
        object->SetActive(false);
        object->transform()->SetPosition(hit.position);
        auto* body = Platform::GameObject::Create("Body", object->transform());
        auto* agent = object->AddComponent<Platform::NavMeshAgent>();
        auto* actor = object->AddComponent<WalkingActor>();
        *controller = object->AddComponent<Controller>();
        actor->stats.movementSpeed = 5;
        actor->navMeshAgent = agent;
        actor->inputController = *controller;
        actor->bodyPivot = body->transform();
        object->SetActive(true);
        actor->SetTeam(1);
        world.Frames(1);
        return actor;
    }

    Platform::UI::Joystick* MakeJoystick() {
        Platform::Input::SetScreenSize(1080, 1920);
        auto* canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::UI::Canvas>();
        Platform::GameObject::Create("EventSystem")->AddComponent<Platform::UI::EventSystem>();
        auto* area = Platform::GameObject::Create("Joystick", canvas->transform());
        area->AddComponent<Platform::UI::UIRect>();
        // Same order as in Spawn: the controller is given its stick before the area becomes
        // active, so it does not wake without one.
        area->SetActive(false);
        auto* stick = area->AddComponent<Platform::UI::Joystick>();
        auto* controller = area->AddComponent<Players::JoystickController>();
        controller->joystick = stick;
        area->SetActive(true);
        return stick;
    }

    TestWorld world;
};

TEST_F(InputControllers, RepeatedAttackPointsIssueOneOrder) {
    PlainController* input = nullptr;
    Spawn({0, 0, 0}, &input);
    int started = 0;
    input->MovementStarted.Subscribe([&] { ++started; });
    input->SetAttackDestination({4, 0, 0});
    input->SetAttackDestination({4, 0, 0});
    EXPECT_EQ(started, 1);
    // Only z differs, by one unit, and that is enough to make it a new point and raise a second
    // start.
    input->SetAttackDestination({4, 0, 1});
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(input->IsMoving());
}

TEST_F(InputControllers, OrdersToADisabledAgentAreDropped) {
    PlainController* input = nullptr;
    auto* actor = Spawn({0, 0, 0}, &input);
    // With the agent off the order must leave no trace: neither a start event nor a moving flag
    // that nothing would later clear.
    actor->NavMeshAgent()->SetEnabled(false);
    int started = 0;
    input->MovementStarted.Subscribe([&] { ++started; });
    input->SetDestination({5, 0, 5});
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(input->IsMoving());
}

TEST_F(InputControllers, ADestinationCountsAsReachedOnlyStrictlyInsideTheThreshold) {
    PlainController* input = nullptr;
    auto* actor = Spawn({0, 0, 0}, &input);
    auto* agent = actor->NavMeshAgent();
    int ended = 0;
    input->MovementEnded.Subscribe([&] { ++ended; });
    const glm::vec3 at = actor->transform()->Position();
    input->SetDestination(at + glm::vec3(3, 0, 0));
    // Stops the agent from walking, so the actor stands exactly where the test puts it.
    // UpdateInput is then called by hand instead of running frames, which keeps everything else in
    // the world still.
    agent->SetIsStopped(true);
    // Read back from the agent, since the point it settled on may differ from the one requested
    // and the threshold has to be measured to the former.
    const glm::vec3 goal = agent->Destination();
    // The nearest standing point that is not closer than 0.3 (as the distance is
    // computed) does not count; one step closer does.
    glm::vec3 p(goal.x - 0.3f, goal.y, goal.z);
    while (glm::distance(p, goal) < 0.3f) p.x = std::nextafter(p.x, -1e9f);
    // Walks back towards the goal one float at a time. The comma expression moves q before testing
    // it, so p is replaced only by points whose computed distance is still at least 0.3.
    for (glm::vec3 q = p; q.x = std::nextafter(q.x, goal.x), glm::distance(q, goal) >= 0.3f;) p = q;
    // Starts from p and stops at the first float whose distance falls below 0.3, so p and closer
    // are neighbouring values on either side of the threshold.
    glm::vec3 closer = p;
    while (glm::distance(closer, goal) >= 0.3f) closer.x = std::nextafter(closer.x, goal.x);
    actor->transform()->SetPosition(p);
    input->UpdateInput();
    EXPECT_EQ(ended, 0);
    actor->transform()->SetPosition(closer);
    input->UpdateInput();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(input->IsMoving());
}

TEST_F(InputControllers, TheStickOverridesAttackOrdersAndAlwaysMovesAtFullSpeed) {
    auto* stick = MakeJoystick();
    Players::PlayerInputController* input = nullptr;
    auto* actor = Spawn({0, 0, 0}, &input);
    int started = 0;
    input->MovementStarted.Subscribe([&] { ++started; });

    Platform::Input::KeyDown(Platform::Key::D);
    // Thirty frames give the agent time to speed up, since the velocity below is compared with its
    // full speed.
    world.Frames(30);
    ASSERT_GT(glm::length(stick->Direction()), 0.0f);
    EXPECT_TRUE(input->IsMoving());
    EXPECT_NEAR(glm::length(actor->NavMeshAgent()->Velocity()), actor->NavMeshAgent()->speed, 0.05f);
    EXPECT_GT(actor->NavMeshAgent()->Velocity().x, 0.0f) << "the stick's x is the world's x";
    input->SetAttackDestination({10, 0, 10});
    // Still zero after thirty frames of walking, so steering by stick sets the moving flag without
    // raising MovementStarted. Any later count therefore comes from an attack order.
    EXPECT_EQ(started, 0) << "refused while the stick is held";

    Platform::Input::KeyUp(Platform::Key::D);
    // Lets the release reach the stick and then the controller before the moving flag is read.
    world.Frames(2);
    EXPECT_FALSE(input->IsMoving());
    input->SetAttackDestination({10, 0, 10});
    EXPECT_EQ(started, 0) << "the refused point was recorded";
    // Compared with the remembered {10, 0, 10}, z has changed from 10 to 11, so this is no repeat
    // and, with the stick released, it goes through.
    input->SetAttackDestination({10, 0, 11});
    EXPECT_EQ(started, 1);
}

TEST_F(InputControllers, AStickMadeAfterThePlayerIsPickedUpAndDirectionsAreUnitLength) {
    Players::PlayerInputController* input = nullptr;
    // The walker has already run a frame without a stick in the world, so the movement further
    // down shows that the stick is looked up later than at spawn.
    auto* actor = Spawn({0, 0, 0}, &input);
    const glm::vec3 before = actor->transform()->Position();
    auto* stick = MakeJoystick();
    auto* controller = stick->gameObject()->GetComponent<Players::JoystickController>();
    EXPECT_EQ(Players::JoystickController::Current(), controller);
    Platform::Input::KeyDown(Platform::Key::W);
    world.Frames(20);
    EXPECT_NEAR(glm::length(controller->Direction()), 1.0f, 1e-5f);
    EXPECT_GT(actor->transform()->Position().z, before.z + 0.5f) << "the stick's y is the world's z";
    // The W key is still down here, so the zero direction comes from the disabled controller and
    // not from a released stick.
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Direction(), glm::vec2(0.0f));
    // Input is reached through static calls, so the key is released rather than left held when the
    // test ends.
    Platform::Input::KeyUp(Platform::Key::W);
}

} // namespace
