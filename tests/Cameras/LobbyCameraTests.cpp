/*
 * Plays the flow from the lobby into a round and back, and checks that both cameras return to how
 * they were. Views are copied before the round, and the same two are taken again once the lobby is
 * back. In between, the test makes sure the battle really used and moved the game's camera, as
 * otherwise the final comparison would prove little.
 */
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Cameras/CameraController.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Transform.h"
#include "UI/FlowWorld.h"

using namespace Vorad;

namespace {

// Holds values and no camera pointer, so a view can still be compared after the scene it came from
// has changed.
struct View {
    std::string name;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float projectionScale = 1;
};

View ViewOf(const Platform::Camera* camera) {
    // With no camera the name stays empty, which the test's first check on the name catches.
    if (!camera) return {};
    return {camera->gameObject()->Name(), camera->transform()->Position(), camera->transform()->Rotation(),
            camera->ProjectionScale()};
}

View MainView() { return ViewOf(Platform::Camera::Main()); }
// Needs a live controller, unlike the main view, which copes with a missing camera.
View RigView() { return ViewOf(Cameras::CameraController::Instance()->Camera()); }

void ExpectSame(const View& actual, const View& expected, const char* what) {
    EXPECT_EQ(actual.name, expected.name) << what;
    EXPECT_LT(glm::distance(actual.position, expected.position), 1e-4f) << what;
    // The absolute value lets q and -q pass as the same rotation.
    EXPECT_GT(std::abs(glm::dot(actual.rotation, expected.rotation)), 1.0f - 1e-6f) << what;
    EXPECT_NEAR(actual.projectionScale, expected.projectionScale, 1e-6f) << what;
}

// Back from a round the lobby is seen as on the first visit, through its own
// camera, and the game's camera rig (with the listener) is back where the base
// scene put it, not wherever the battle left it.
TEST(LobbyCamera, BackFromARoundTheLobbyIsSeenAsBefore) {
    FlowWorld flow;
    ASSERT_TRUE(flow.ReachLobby());
    const View before = MainView();
    const View rigBefore = RigView();
    ASSERT_FALSE(before.name.empty());
    ASSERT_NE(before.name, rigBefore.name) << "the lobby has a camera of its own";

    ASSERT_TRUE(flow.StartRoundFromTheLobby());
    flow.Seconds(2);
    EXPECT_EQ(MainView().name, rigBefore.name) << "the battle is seen through the game's camera";
    // Without this distance, a rig that never moved would pass the last check too.
    EXPECT_GT(glm::distance(RigView().position, rigBefore.position), 1.0f) << "following the champion";
    ASSERT_TRUE(flow.WinRound());
    flow.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("LevelCompletedScreen/Exit"));
    ASSERT_TRUE(flow.Within(5, [] { return FlowWorld::InLobby(); }));
    flow.Seconds(0.5f);

    ExpectSame(MainView(), before, "the lobby's view");
    ExpectSame(RigView(), rigBefore, "the game's camera at home");
}

} // namespace
