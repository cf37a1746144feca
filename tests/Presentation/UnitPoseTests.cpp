/*
 * Instantiates each listed unit and follows the scale of its body through growth and then a cheer.
 * The scale right after instantiation is the reference: the body must drop below it, return to it,
 * be squashed around it and return again. Growth has to finish before the cheer starts, or the two
 * effects could not be told apart.
 */
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Actors/Actor.h"
#include "Platform/Animation/Animator.h"
#include "Platform/GameObject.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "TestWorld.h"

namespace {

// Every shipped unit grows its body from nothing when it appears, while its
// animator poses the same body (a squash in the cheer): both must show.
class UnitPose : public ::testing::TestWithParam<const char*> {
protected:
    TestWorld world;
};

TEST_P(UnitPose, BodyGrowsToItsScaleAndTheCheerPulsesOnIt) {
    Platform::GameObject* unit = Platform::Instantiate(GetParam(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(unit, nullptr);
    Platform::Transform* body = unit->transform()->Find("Model/Body");
    auto* animator = unit->transform()->Find("Model")->gameObject()->GetComponent<Platform::Animator>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(animator, nullptr);
    // Taken before any frame runs, while the body still has the template's scale. A frame later it
    // would be a half-grown value.
    const glm::vec3 full = body->LocalScale();

    world.Frames(3);
    EXPECT_LT(body->LocalScale().x, full.x) << "still growing";
    world.Frames(60);
    EXPECT_NEAR(glm::distance(body->LocalScale(), full), 0.0f, 1e-4f) << "grown to the template's scale";

    if (animator->Controller()->FindState("Cheer") < 0) return; // the boss has no cheer
    // A neutral battler's animator sleeps until a team claims it; wake it as joining does.
    if (!animator->enabled()) {
        animator->SetEnabled(true);
        world.Frames(1);
    }
    animator->Play("Cheer", 0.1f);
    // Advances no time but applies the pose at once, so the scale can be read without running a
    // frame.
    animator->Update(0);
    // Both limits are relative to the full scale, so a pose that overwrote the grown size instead
    // of multiplying it could miss them.
    EXPECT_GT(body->LocalScale().x, full.x * 1.05f) << "the squash widens the grown body";
    EXPECT_LT(body->LocalScale().y, full.y * 0.95f);
    world.Frames(90);
    EXPECT_NEAR(glm::distance(body->LocalScale(), full), 0.0f, 1e-4f) << "and hands it back whole";
}

INSTANTIATE_TEST_SUITE_P(Units, UnitPose,
                         ::testing::Values("Actors/Champions/Maren", "Actors/Champions/Tavi",
                                           "Actors/Champions/TaviPlayer", "Actors/Champions/Ysolde",
                                           "Actors/Champions/Oskel", "Actors/Battlers/Archer",
                                           "Actors/Battlers/Magician", "Actors/Battlers/Swordsman",
                                           "Actors/Battlers/Tank", "Actors/Battlers/BossSwordsman",
                                           "Actors/Bosses/Golem"),
                         [](const auto& param) {
                             // Test names may not contain slashes, so "Actors/Bosses/Golem"
                             // becomes "Golem". The last parts of the paths must therefore differ.
                             std::string name = param.param;
                             return name.substr(name.find_last_of('/') + 1);
                         });

} // namespace
