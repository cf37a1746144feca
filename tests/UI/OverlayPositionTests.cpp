/*
 * Checks the two halves of putting an overlay at a world position: turning a world point into
 * screen pixels through the main camera, and moving a UI element so that its pivot lands on a
 * given pixel. Placement is measured by converting the element's pivot back to pixels, under
 * parents that are moved, scaled and turned. The projection is compared with the camera's own
 * answer after a series of changes that build on each other.
 */
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "UI/OverlayPosition.h"
#include "UI/OverlayTestSupport.h"

using namespace Platform;
using Vorad::UI::OverlayPosition;

namespace {

TEST(OverlayPositionPlace, PutsThePivotOnThePixelWhateverTheParentsAndScale) {
    OverlayWorld overlays({720, 1600});
    // A panel off centre, shrunk and turned: placement must undo all of it.
    GameObject* panel = GameObject::Create("Panel", overlays.container->transform());
    auto* panelRect = panel->AddComponent<UI::UIRect>();
    // Anchors that differ make the panel's size follow its parent, so placement has to work with a
    // computed rectangle as well as a fixed one.
    panelRect->SetAnchors({0.2f, 0.1f}, {0.6f, 0.5f});
    panelRect->SetAnchoredPosition({35, -20});
    panel->transform()->SetLocalScale({0.5f, 0.75f, 1});
    panel->transform()->SetLocalEulerAngles({0, 0, 30});
    // A plain object without a rectangle fills its parent, its transform on top.
    GameObject* plain = GameObject::Create("Plain", panel->transform());
    plain->transform()->SetLocalPosition({-15, 40, 0});
    plain->transform()->SetLocalScale({2, 2, 1});

    struct Case {
        Transform* parent;
        glm::vec2 anchor;
        glm::vec2 pivot;
    } cases[] = {{overlays.container->transform(), {0, 0}, {0.5f, 0.5f}},
                 {overlays.container->transform(), {1, 1}, {0, 1}},
                 {panel->transform(), {0.5f, 0.5f}, {0.2f, 0.8f}},
                 {plain->transform(), {0.3f, 0.9f}, {1, 0}}};
    for (const Case& c : cases) {
        GameObject* element = GameObject::Create("Element", c.parent);
        auto* rect = element->AddComponent<UI::UIRect>();
        // Equal anchors pin the element to a point, so its size is exactly 80 by 20. Anchor, pivot
        // and the starting offset vary or are non-zero so that ignoring one of them would shift
        // the result.
        rect->SetAnchors(c.anchor, c.anchor);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta({80, 20});
        rect->SetAnchoredPosition({12, -7});
        // One pixel well inside the window, one close to its lower right corner and one outside
        // it, since 1700 lies above the height of 1600. The element is not reset in between, so
        // each placement starts from the previous one.
        for (const glm::vec2 pixel : {glm::vec2(100, 200), glm::vec2(719, 3), glm::vec2(-50, 1700)}) {
            OverlayPosition::Place(element->transform(), glm::vec3(pixel, 7.0f));
            const glm::vec2 at = OverlayWorld::PivotPixels(element);
            EXPECT_NEAR(at.x, pixel.x, 0.01f) << c.anchor.x << " " << pixel.x;
            EXPECT_NEAR(at.y, pixel.y, 0.01f) << c.anchor.x << " " << pixel.y;
        }
    }
}

TEST(OverlayPositionPlace, LeavesObjectsOutsideACanvasAlone) {
    OverlayWorld overlays;
    // It has a rectangle but no canvas above it, so there is no scale to convert pixels with and
    // its position must stay at zero.
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<UI::UIRect>();
    OverlayPosition::Place(loose->transform(), {10, 10, 1});
    EXPECT_EQ(loose->transform()->LocalPosition(), glm::vec3(0));
    // Nothing is asserted: the test passes if a null transform is accepted without a crash.
    OverlayPosition::Place(nullptr, {10, 10, 1});
}

TEST(OverlayPositionWorldToScreen, AsksTheMainCameraAndFailsWithoutOne) {
    OverlayWorld overlays;
    glm::vec3 screen(-1);
    ASSERT_TRUE(OverlayPosition::WorldToScreen({0, 0, 10}, screen));
    // A point straight ahead lands in the middle of the 540 by 960 window, at 270 and 480, and the
    // third value is its distance of 10 in front of the camera.
    EXPECT_NEAR(screen.x, 270.0f, 0.01f);
    EXPECT_NEAR(screen.y, 480.0f, 0.01f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    overlays.camera->SetIsMain(false);
    EXPECT_FALSE(OverlayPosition::WorldToScreen({0, 0, 10}, screen));
}

// The matrices behind it are kept between calls: after each change to what they
// are made of, the answer must still be the camera's own, to the bit.
TEST(OverlayPositionWorldToScreen, AgreesWithTheCameraExactlyAfterEachChange) {
    OverlayWorld overlays;
    GameObject* rig = GameObject::Create("Rig");
    Camera* camera = overlays.camera;
    // With the camera under a rig, moving the rig changes the camera's world matrix without
    // touching the camera's own transform, a change that kept matrices could easily miss.
    camera->transform()->SetParent(rig->transform(), false);
    Camera* second = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps add up and must run in this order: the last one uses the second camera created by
    // the step before it, and hands the main role back to the first.
    const Step steps[] = {
        {"nothing", [] {}},
        {"camera moved", [&] { camera->transform()->SetLocalPosition({1, 2, -3}); }},
        {"camera turned", [&] { camera->transform()->SetLocalEulerAngles({10, -20, 5}); }},
        {"parent moved", [&] { rig->transform()->SetPosition({-4, 1, 2}); }},
        {"parent turned", [&] { rig->transform()->SetLocalEulerAngles({0, 35, 0}); }},
        {"field of view", [&] { camera->SetFieldOfView(40.0f); }},
        {"clip planes", [&] { camera->SetClipPlanes(0.5f, 80.0f); }},
        {"projection scale", [&] { camera->SetProjectionScale(1.3f); }},
        {"screen size", [] { Input::SetScreenSize(800, 600); }},
        {"another main camera", [&] {
             second = GameObject::Create("Camera2")->AddComponent<Camera>();
             second->SetIsMain(true);
             second->transform()->SetPosition({3, 3, -8});
         }},
        {"the first again", [&] { second->SetIsMain(false); }},
    };
    // The third point lies behind the camera in its starting pose, and the conversion must succeed
    // there too.
    const glm::vec3 points[] = {{0, 0, 10}, {3, -2, 7}, {-5, 4, -6}, {0.25f, 0.5f, 0.125f}};
    for (const Step& step : steps) {
        step.change();
        // Asked again after each change, since the main camera itself switches twice.
        const Camera* main = Camera::Main();
        ASSERT_NE(main, nullptr) << step.what;
        for (const glm::vec3& p : points) {
            glm::vec3 screen;
            ASSERT_TRUE(OverlayPosition::WorldToScreen(p, screen)) << step.what;
            const glm::vec3 expected = main->WorldToScreenPoint(p);
            // Comparing bytes is stricter than comparing floats: it tells 0 from -0 and allows no
            // tolerance, so a matrix multiplied in another order would probably show.
            EXPECT_EQ(std::memcmp(&screen, &expected, sizeof screen), 0)
                << step.what << ": " << screen.x << " " << screen.y << " " << screen.z << " vs " << expected.x << " "
                << expected.y << " " << expected.z;
        }
    }
}

} // namespace
