#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Platform/GameObject.h"
#include "Platform/Rendering/Light.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"
#include "TestWorld.h"

using namespace Platform;

namespace {

float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class RenderingLights : public PlatformTests::PlatformWorld {};

// The sun is the light enabled last; it shines along its transform's forward.
TEST_F(RenderingLights, TheLastEnabledLightIsTheSunAndShinesAlongItsForward) {
    EXPECT_EQ(Light::Main(), nullptr);
    auto* first = Make("First")->AddComponent<Light>();
    GameObject* second = Make("Second");
    auto* light = second->AddComponent<Light>();
    EXPECT_EQ(Light::Main(), light);
    second->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    EXPECT_LT(DegreesBetween(light->Direction(), {0, -1, 0}), 1e-3f) << "pitched down: straight down";

    second->SetActive(false);
    EXPECT_EQ(Light::Main(), first);
    second->SetActive(true);
    EXPECT_EQ(Light::Main(), light);
    Destroy(second);
    Frame();
    EXPECT_EQ(Light::Main(), first);

    // Scaled to nothing, a light still shines somewhere sensible.
    first->transform()->SetLocalScale(glm::vec3(0));
    EXPECT_NEAR(glm::length(first->Direction()), 1.0f, 1e-5f);
}

// The shipped base scene's sun stands where the renderer's built-in one does.
TEST(RenderingShippedLight, TheBaseSceneSunKeepsTheBuiltInDirection) {
    TestWorld world;
    const Light* sun = Light::Main();
    ASSERT_NE(sun, nullptr);
    EXPECT_LT(DegreesBetween(sun->Direction(), Light::DefaultDirection()), 0.1f);
    EXPECT_TRUE(sun->shadows);
    EXPECT_NEAR(sun->Radiance().r, Light::DefaultColor.r, 1e-5f);
}

} // namespace
