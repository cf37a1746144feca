/*
 * Checks how long visual effects live and who ends them. A played effect stands at a fixed point
 * and is removed about ten seconds later, whereas one created on a transform follows it without a
 * time limit. The fixture starts the update system and the manager, runs a frame, and only then
 * begins to capture errors, so each test sees just its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Transform.h"
#include "TestWorld.h"
#include "UpdateSystem.h"
#include "VFX.h"
#include "VFXManager.h"

using namespace Vorad;

namespace {

// File-wide because the sink is a plain function; the fixture empties it for each test.
std::vector<std::string> g_errors;
void Capture(Platform::LogLevel level, std::string_view line) {
    if (level == Platform::LogLevel::Error) g_errors.emplace_back(line);
}

class Effects : public ::testing::Test {
protected:
    Effects() : world(false) {
        Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
        auto* services = Platform::GameObject::Create("Services");
        services->AddComponent<UpdateSystem>();
        services->AddComponent<VFXManager>();
        world.Frames(1);
        g_errors.clear();
        Platform::Log::SetSink(&Capture);
    }
    ~Effects() override { Platform::Log::SetSink(nullptr); }
    TestWorld world;
};

TEST_F(Effects, AOneShotIsGoneTenSecondsAfterItWasPlayed) {
    // The Ref turns false once its object is destroyed, so the test can ask about the effect after
    // it has gone.
    Platform::Ref<Platform::GameObject> spark(VFX("Spark").Play(glm::vec3(1, 2, 3)));
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->transform()->Position(), glm::vec3(1, 2, 3));
    world.Frames(595); // 9.92 s
    EXPECT_TRUE(spark);
    // Brings the total to 605 frames, or 10.08 s, just past the limit.
    world.Frames(10);
    EXPECT_FALSE(spark);
}

TEST_F(Effects, AnAttachedEffectFollowsUntilItsObjectGoes) {
    auto* carrier = Platform::GameObject::Create("Carrier");
    carrier->transform()->SetPosition({5, 0, 0});
    Platform::Ref<Platform::GameObject> aura(VFX("Spark").Create(carrier->transform()));
    ASSERT_TRUE(aura);
    EXPECT_EQ(aura->transform()->Position(), glm::vec3(5, 0, 0));
    carrier->transform()->SetPosition({7, 1, 0});
    world.Frames(1);
    EXPECT_EQ(aura->transform()->Position(), glm::vec3(7, 1, 0));
    Platform::DestroyImmediate(carrier);
    world.Frames(2);
    EXPECT_EQ(VFXManager::Instance()->FollowingCount(), 0u);
    ASSERT_TRUE(aura) << "its owner removes it, not the manager";
    EXPECT_EQ(aura->transform()->Position(), glm::vec3(7, 1, 0));
    // 700 frames are 11.7 s, longer than a played effect would last.
    world.Frames(700);
    EXPECT_TRUE(aura) << "attached effects are not timed";
}

TEST_F(Effects, BlankOrMissingNamesCreateNothing) {
    EXPECT_FALSE(VFX("  ").IsValid());
    EXPECT_EQ(VFX("  ").Play(glm::vec3(0)), nullptr);
    EXPECT_EQ(VFX().Create(nullptr), nullptr);
    // A blank name means that no effect is wanted, so it is silent; only a name that cannot be
    // found is reported.
    EXPECT_TRUE(g_errors.empty());
    EXPECT_EQ(VFX("Nope").Play(glm::vec3(0)), nullptr);
    EXPECT_EQ(g_errors, (std::vector<std::string>{"vfx Nope not found"}));
}

} // namespace
