/*
 * Checks how Camera maps world points to pixels and back, which camera counts as the main one, and
 * how bad settings are treated by setters and by template JSON. The fixture combines a 1000 by 500
 * screen with a 90 degree field of view so that expected pixels can be worked out by hand. The
 * last two tests stand apart: one covers RenderTexture and the lifetime of its backend handle, the
 * other the camera found in a default TestWorld.
 */
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Global.h"
#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "TestWorld.h"

using namespace Platform;

namespace {

class CameraProjection : public ::testing::Test {
protected:
    CameraProjection() {
        // Gives an aspect of 2. With 90 degrees the half height equals the depth, so at depth 10
        // the 500 pixels span 20 units, or 25 pixels per unit on both axes.
        Input::SetScreenSize(1000, 500);
        camera = MakeCamera("Camera", true);
        // 90 degrees: at depth 10 the image is 20 units high and 40 wide.
        camera->SetFieldOfView(90.0f);
    }
    static Camera* MakeCamera(const char* name, bool isMain) {
        auto* c = GameObject::Create(name)->AddComponent<Camera>();
        c->SetIsMain(isMain);
        return c;
    }
    // Members are initialised before the constructor body runs, so the world exists when
    // MakeCamera creates its object. Passing false gives a world without a main camera of its own,
    // which the test of Main() relies on when it expects null.
    TestWorld world{false};
    Camera* camera = nullptr;
};

// For screen points the third component is the depth in world units, not pixels; one tolerance
// serves both.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// At 25 pixels per unit, x = 10 lands at 500 + 250 = 750 and y = 5 at 250 + 125 = 375, so y grows
// upwards. Behind the camera the division by a negative depth flips the offset: 500 - 250 = 250.
TEST_F(CameraProjection, KnownPointsLandOnKnownPixelsFromTheLowerLeft) {
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
    ExpectNear(camera->WorldToScreenPoint({10, 0, 10}), {750, 250, 10});
    ExpectNear(camera->WorldToScreenPoint({0, 5, 10}), {500, 375, 10});
    ExpectNear(camera->WorldToScreenPoint({-20, -10, 10}), {0, 0, 10});
    // Behind the camera: negative depth, the image mirrored through the centre.
    ExpectNear(camera->WorldToScreenPoint({10, 0, -10}), {250, 250, -10});
}

TEST_F(CameraProjection, FollowsTheCameraPoseAndTheExtraScale) {
    Transform* t = camera->transform();
    // The position has to be set before LookAt, which derives the rotation from where the camera
    // stands.
    t->SetPosition({0, 18, -12});
    t->LookAt({0, 0, 0});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // The target lies on the viewing axis, so its depth equals its distance, the root of 18² +
    // 12², about 21.6.
    ExpectNear(centre, {500, 250, glm::length(glm::vec3(0, 18, -12))});
    // Further along the world's +x is further right on screen.
    EXPECT_GT(camera->WorldToScreenPoint({3, 0, 0}).x, 500.0f);

    t->SetPosition({0, 0, 0});
    t->SetRotation(glm::quat(1, 0, 0, 0));
    // Doubles the offset from the centre: the point seen at 750 before moves to 500 + 2 * 250 =
    // 1000.
    camera->SetProjectionScale(2.0f);
    ExpectNear(camera->WorldToScreenPoint({10, 0, 10}), {1000, 250, 10});
    // The scale sits in front of the projection matrix.
    EXPECT_FLOAT_EQ(camera->ProjectionMatrix()[0][0], 2.0f * (1.0f / 2.0f));
}

TEST_F(CameraProjection, ARayThroughAPointsImageGoesThroughThePoint) {
    Transform* t = camera->transform();
    t->SetPosition({2, 7, -9});
    t->LookAt({1, 0, 3});
    for (const glm::vec3 p : {glm::vec3(1, 0, 3), glm::vec3(-4, 1, 8), glm::vec3(6, -2, 1)}) {
        const glm::vec3 s = camera->WorldToScreenPoint(p);
        // Converting to vec2 drops the depth, so the ray can only be checked by how close it
        // passes to the point.
        const Camera::Ray ray = camera->ScreenPointToRay(glm::vec2(s));
        // The dot product is the distance along the ray to its nearest point only if the direction
        // has unit length, which is checked below.
        const glm::vec3 closest = ray.GetPoint(glm::dot(p - ray.origin, ray.direction));
        ExpectNear(closest, p, 1e-2f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
}

TEST_F(CameraProjection, MainIsTheLatestEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(), camera);
    Camera* second = MakeCamera("Second", true);
    Camera* other = MakeCamera("Minimap", false);
    // The minimap camera was created later still, but it is not marked as main and so does not
    // take over.
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera);
    // Enabling again makes it the latest once more.
    second->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second);
    DestroyImmediate(second->gameObject());
    EXPECT_EQ(Camera::Main(), camera);
    // Deactivating the object has to count like disabling the component, and with no candidate
    // left the answer is null.
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Vorad::Global::Camera(), nullptr);
    (void)other;
}

TEST_F(CameraProjection, BadSettingsAreRefusedAndKeepTheOldValues) {
    // Both ends are excluded: at 0 and at 180 degrees the projection has no usable scale. The
    // setters ignore such values without an error.
    camera->SetFieldOfView(0.0f);
    camera->SetFieldOfView(180.0f);
    camera->SetClipPlanes(0.0f, 10.0f);
    camera->SetClipPlanes(5.0f, 5.0f);
    camera->SetProjectionScale(-1.0f);
    EXPECT_EQ(camera->FieldOfView(), 90.0f);
    // This value, the far plane and the scale were never set by the fixture, so these are the
    // camera's defaults.
    EXPECT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_EQ(camera->FarClipPlane(), 1000.0f);
    EXPECT_EQ(camera->ProjectionScale(), 1.0f);
    // A point in the camera's own plane still gives finite numbers.
    const glm::vec3 s = camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraProjection, ABrokenCameraInATemplateNamesTheField) {
    // The zero that the setter silently ignores must be an error in a template, where the author
    // needs to be told which field is wrong.
    const char* json = R"({"components": [{"$type": "Camera", "fieldOfView": 0}]})";
    const Template tpl("Tests/BadCamera", std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
    try {
        Instantiate(tpl);
        FAIL() << "a zero field of view was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("fieldOfView"), std::string::npos) << e.what();
    }
}

TEST_F(CameraProjection, ACameraWithATargetProjectsIntoTheTexturesPixels) {
    auto texture = std::make_shared<RenderTexture>(glm::ivec2(200, 400));
    camera->SetTargetTexture(texture);
    // 90 degrees at depth 10: 20 units high over 400 pixels, and the texture's aspect.
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {100, 200, 10});
    ExpectNear(camera->WorldToScreenPoint({5, 10, 10}), {200, 400, 10});
    camera->SetTargetTexture(nullptr);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
}

TEST_F(CameraProjection, CullingLayersComeFromTheTemplate) {
    const auto make = [](const char* json) {
        return Template("Tests/CullingCamera", std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
    };
    EXPECT_TRUE(camera->SeesLayer(0) && camera->SeesLayer(31)); // all by default
    Camera* only =
        Instantiate(make(R"({"components": [{"$type": "Camera", "cullingLayers": [12, 3]}]})"))->GetComponent<Camera>();
    // Each listed layer sets one bit, whatever the order in the list: 4096 + 8 = 4104.
    EXPECT_EQ(only->CullingMask(), (1u << 12) | (1u << 3));
    EXPECT_TRUE(only->SeesLayer(12));
    EXPECT_FALSE(only->SeesLayer(7));
    // A negative layer has to be answered before any shift, since shifting by a negative amount is
    // undefined in C++.
    EXPECT_FALSE(only->SeesLayer(-1));
    try {
        Instantiate(make(R"({"components": [{"$type": "Camera", "cullingLayers": [4, 32]}]})"));
        FAIL() << "layer 32 was accepted";
    } catch (const AssetError& e) {
        // Layer 32 has no bit in a 32-bit mask. The index 1 shows that the error points at the
        // offending element, not at the whole list.
        EXPECT_NE(std::string(e.what()).find("cullingLayers/1"), std::string::npos) << e.what();
    }
}

TEST(RenderTextureRecord, KeepsItsDescriptionAndDropsTheBackendHandleOnRelease) {
    // Counts its own destruction through a reference, so the counter must outlive every handle.
    struct Handle : RenderTexture::BackendHandle {
        explicit Handle(int& freed) : freed(freed) {}
        ~Handle() override { ++freed; }
        int& freed;
    };
    // Declared before the textures because locals are destroyed in reverse order, and b may still
    // hold a handle when the test ends.
    int freed = 0;
    RenderTexture a({256, 128}, RenderTexture::ColorFormat::RGBA8, RenderTexture::DepthFormat::Depth16);
    const RenderTexture b({0, -3});
    EXPECT_EQ(a.Size(), glm::ivec2(256, 128));
    EXPECT_EQ(a.GetDepthFormat(), RenderTexture::DepthFormat::Depth16);
    EXPECT_EQ(b.Size(), glm::ivec2(1, 1)); // never a texture without pixels
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_FALSE(a.IsCreated());
    a.SetHandle(std::make_unique<Handle>(freed));
    EXPECT_TRUE(a.IsCreated());
    a.Release();
    EXPECT_FALSE(a.IsCreated());
    EXPECT_EQ(freed, 1);
    // Compiles although b is const: the backend handle can be attached without counting as a
    // change to the description.
    b.SetHandle(std::make_unique<Handle>(freed));
}

TEST(CameraBaseScene, TheBattleCameraLooksAtTheArenaCentre) {
    TestWorld world;
    // A portrait screen, 1080 wide, which puts the expected centre at x = 540. Height and depth
    // are only bounded, leaving the camera's tilt and distance open.
    Input::SetScreenSize(1080, 1920);
    Camera* camera = Vorad::Global::Camera();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540.0f, 1.0f);
    EXPECT_GT(centre.y, 0.0f);
    EXPECT_LT(centre.y, 1920.0f);
    EXPECT_GT(centre.z, 10.0f);
}

} // namespace
