/*
 * Drives the follow camera and the aspect correction frame by frame and compares them with
 * positions worked out in the tests. The follow fixture installs its own parameters, spawns a
 * champion with a player and takes the camera's transform as the rig. Raising WaveReady starts the
 * following, so the tests raise it before they expect movement. The aspect test stands apart, with
 * a bare camera in a world of its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "Actors/ChampionActor.h"
#include "Actors/CombatTestWorld.h"
#include "Actors/Players/PlayerActor.h"
#include "Cameras/CameraAspect.h"
#include "Cameras/CameraController.h"
#include "Cameras/CameraParameters.h"
#include "EventBus.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Transform.h"

using namespace Vorad;
using Vorad::Cameras::CameraController;

namespace {

// The frame length behind the easing figures below; they hold only while the world steps at this
// rate.
constexpr float kStep = 1.0f / 60.0f;

// Compares by component, so a failure shows which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The shipped base scene's camera rig over a player's champion facing +Z at the origin.
class CameraFollow : public ::testing::Test {
protected:
    CameraFollow() {
        auto p = std::make_shared<Cameras::CameraParameters>();
        p->offset = {0, 10, -6};
        p->rotation = {50, 0, 0};
        p->movementSpeed = 2;
        p->lookPivotOffsetFromPlayerSmoothFactor = 4;
        p->aheadOffset = 3;
        // The parameters go in before anything is spawned. The raw pointer kept below lets a test
        // change the live values, and it is valid as long as the installed instance holds them.
        Cameras::CameraParameters::SetInstance(p);
        params = p.get();
        champion = combat.SpawnChampion({0, 0, 0}, 1, true);
        auto* player = champion->gameObject()->AddComponent<Actors::Players::PlayerActor>();
        player->champion = Platform::Ref<Actors::Actor>(champion);
        // One frame runs before the controller is looked up.
        combat.world.Frames(1);
        controller = CameraController::Instance();
        rig = controller->Camera()->transform();
    }
    // Where the camera should come to rest, worked out afresh from the champion's present pose. At
    // the origin facing +Z this is (0, 0, 3) + (0, 10, -6) = (0, 10, -3).
    glm::vec3 FollowPoint() const {
        const Platform::Transform* t = champion->transform();
        return t->Position() + t->Forward() * params->aheadOffset + params->offset;
    }

    CombatTests::CombatTestWorld combat;
    Cameras::CameraParameters* params = nullptr;
    Actors::ChampionActor* champion = nullptr;
    CameraController* controller = nullptr;
    Platform::Transform* rig = nullptr;
};

TEST_F(CameraFollow, WaitsForTheFirstWaveThenEasesAfterTheChampion) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Global::Camera(), controller->Camera()) << "the controller's camera is the game camera";
    const glm::vec3 start = rig->Position();
    champion->transform()->SetPosition({5, 0, 5});
    combat.world.Frames(30);
    ExpectNear(rig->Position(), start, 1e-5f, "before the wave the camera does not move");

    EventBus::WaveReady.Raise(0);
    ExpectNear(rig->Position(), FollowPoint(), 1e-4f, "placed at once on the wave");
    ExpectNear(controller->LookPivotOffsetFromPlayer(), {0, 0, 3}, 1e-5f, "looking ahead of the facing");
    const glm::quat expected(glm::radians(glm::vec3(50, 0, 0)));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(rig->Rotation(), expected)), 1.0f, 1e-5f);

    // One frame after a jump: the camera covers movementSpeed x dt of the way.
    const glm::vec3 from = rig->Position();
    champion->transform()->SetPosition({11, 0, 5});
    combat.world.Frames(1);
    // The follow point moved 6 along x, and 2 / 60 of that is 0.2: the camera goes from x = 5 to
    // 5.2.
    ExpectNear(rig->Position(), from + (FollowPoint() - from) * (2.0f * kStep), 1e-4f, "eased");

    // Turning round swings the look-ahead over, smoothed at its own rate.
    champion->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
    combat.world.Frames(1);
    // The look-ahead has to go from z = 3 to z = -3. One frame covers 4 / 60 of those -6, which
    // leaves it at 2.6.
    ExpectNear(controller->LookPivotOffsetFromPlayer(), glm::vec3(0, 0, 3) + glm::vec3(0, 0, -6) * (4.0f * kStep),
               1e-4f, "look-ahead smoothed");
    // At 1/30 of the remaining way per frame, 600 frames leave next to nothing of the distance.
    combat.world.Frames(600);
    ExpectNear(rig->Position(), FollowPoint(), 1e-3f, "settles on the follow point");
}

TEST_F(CameraFollow, ARateAboveOneFrameLandsAtOnce) {
    // 500 / 60 is over 8 times the way in one frame. Unless the step is limited to the whole way,
    // the camera would shoot far past the point.
    params->movementSpeed = 500;
    params->lookPivotOffsetFromPlayerSmoothFactor = 500;
    EventBus::WaveReady.Raise(0);
    champion->transform()->SetPosition({-7, 0, 12});
    champion->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    combat.world.Frames(1);
    ExpectNear(rig->Position(), FollowPoint(), 1e-4f, "on target after one frame");
}

TEST_F(CameraFollow, ShowTargetFliesHoldsAndComesBackThenFollowsAgain) {
    EventBus::WaveReady.Raise(0);
    const glm::vec3 shown(20, 0, 30);
    int finished = 0;
    controller->ShowTarget(shown, [&] { ++finished; });
    EXPECT_TRUE(controller->IsAnimating());

    combat.Seconds(0.7f);
    // A shown target gets the plain offset without the look-ahead, so the camera heads for (20,
    // 10, 24).
    EXPECT_GT(glm::distance(rig->Position(), shown + params->offset), 0.01f) << "still on the way";
    combat.Seconds(0.1f);
    ExpectNear(rig->Position(), shown + params->offset, 1e-3f, "there after 0.75 s");

    // Held for a second while following stays off, whatever the champion does.
    champion->transform()->SetPosition({-4, 0, -2});
    // This brings the clock to 1.7 s, just short of the 1.75 s at which the way back begins.
    combat.Seconds(0.9f);
    ExpectNear(rig->Position(), shown + params->offset, 1e-3f, "held");
    EXPECT_TRUE(controller->IsAnimating());
    EXPECT_EQ(finished, 0);

    // 0.75 + 1 + 0.75 s in all, back to where the champion is now.
    combat.Seconds(0.7f);
    EXPECT_EQ(finished, 0) << "not home yet at 2.4 s";
    // 2.6 s in all, past the 2.5 s of the whole trip.
    combat.Seconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(controller->IsAnimating());
    ExpectNear(rig->Position(), FollowPoint(), 1e-2f, "home");

    const glm::vec3 before = rig->Position();
    champion->transform()->SetPosition({6, 0, -2});
    combat.world.Frames(1);
    // The champion jumped 10 along x, so one frame at 2 / 60 moves the camera about 0.33, well
    // over the threshold.
    EXPECT_GT(glm::distance(rig->Position(), before), 0.01f) << "following again";
    combat.Seconds(1);
    EXPECT_EQ(finished, 1) << "the callback runs once";
}

// The scale is the screen's width over height, divided by 0.5625. For 1536x2048 that is 0.75 /
// 0.5625 = 4/3, and the narrower 900x1950 gives about 0.82.
TEST(CameraAspect, KeepsThePortraitHorizontalFieldOfView) {
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    const Case cases[] = {{{1080, 1920}, 1.0f}, {{1536, 2048}, 4.0f / 3.0f}, {{900, 1950}, (900.0f / 1950) / 0.5625f}};
    TestWorld world(false);
    auto* object = Platform::GameObject::Create("Camera");
    auto* camera = object->AddComponent<Platform::Camera>();
    object->AddComponent<Cameras::CameraAspect>();
    float portraitX = 0;
    for (const Case& c : cases) {
        Platform::Input::SetScreenSize(c.screen.x, c.screen.y);
        // The component gets a frame to react to the new size before the camera is read.
        world.Frames(1);
        EXPECT_NEAR(camera->ProjectionScale(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        const glm::mat4 projection = camera->ProjectionMatrix();
        // The first case has scale 1 and becomes the reference. Element [0][0] is the projection's
        // horizontal scale, which is not zero for a real view, so 0 can mean "not taken yet".
        if (portraitX == 0) portraitX = projection[0][0];
        EXPECT_NEAR(projection[0][0], portraitX, 1e-4f) << "same horizontal view on " << c.screen.x;
    }
    // Plain division would give 0 here and flatten the projection.
    EXPECT_FLOAT_EQ(Cameras::CameraAspect::ScaleFor(0.0f), 1.0f) << "a zero-height screen changes nothing";
}

} // namespace
