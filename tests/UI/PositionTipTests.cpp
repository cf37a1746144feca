#include <gtest/gtest.h>

#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "UI/OverlayTestSupport.h"
#include "UI/PositionTip.h"

using namespace Platform;
using Vorad::UI::PositionTip;

namespace {

class PositionTipTest : public ::testing::Test {
protected:
    PositionTipTest() {
        tipObject = overlays.Build("Widgets/PositionTipEnemy");
        tip = tipObject->GetComponent<PositionTip>();
        target = GameObject::Create("Enemy")->transform();
        // On this 540-pixel-wide screen a canvas unit is half a pixel.
        margin = tip->ImageHalfSize() * 0.5f;
    }
    void Track(const glm::vec3& position) {
        target->SetPosition(position);
        tip->SetPivot(target);
    }
    glm::vec2 TipPixels() const { return OverlayWorld::PivotPixels(tipObject); }
    // Where the arrow's up points, on screen.
    glm::vec2 ArrowDirection() const {
        const auto* arrow = tipObject->transform()->Find("Arrow");
        return glm::normalize(glm::vec2(arrow->Up()));
    }

    OverlayWorld overlays;
    GameObject* tipObject = nullptr;
    PositionTip* tip = nullptr;
    Transform* target = nullptr;
    float margin = 0;
};

TEST_F(PositionTipTest, StartsHiddenAndStaysHiddenOverAVisibleUnit) {
    EXPECT_FALSE(tip->IsShown());
    EXPECT_FLOAT_EQ(tip->ImageHalfSize(), 48.0f);
    Track({1, 0, 10});
    EXPECT_FALSE(tip->IsShown());
    overlays.world.Frames(2);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(PositionTipTest, AnOffScreenUnitGetsAnArrowAtTheEdgePointingAtIt) {
    // Far to the right, level with the screen centre.
    Track({40, 0, 10});
    EXPECT_TRUE(tip->IsShown());
    const glm::vec2 at = TipPixels();
    EXPECT_NEAR(at.x, 540.0f - margin, 0.01f);
    EXPECT_NEAR(at.y, 480.0f, 0.01f);
    EXPECT_NEAR(ArrowDirection().x, 1.0f, 1e-3f);
    // The icon stays upright while the arrow turns.
    const auto* icon = tipObject->transform()->Find("Arrow/IconPivot");
    EXPECT_NEAR(icon->Up().y, 1.0f, 1e-4f);

    // Up and to the left: clamped into the corner, pointing that way.
    Track({-40, 60, 10});
    EXPECT_NEAR(TipPixels().x, margin, 0.01f);
    EXPECT_NEAR(TipPixels().y, 960.0f - margin, 0.01f);
    const glm::vec3 seen = overlays.camera->WorldToScreenPoint(target->Position());
    const glm::vec2 expected = glm::normalize(glm::vec2(seen) - TipPixels());
    EXPECT_NEAR(ArrowDirection().x, expected.x, 1e-3f);
    EXPECT_NEAR(ArrowDirection().y, expected.y, 1e-3f);

    // It follows the unit each frame, and hides once the unit comes into view.
    target->SetPosition({0, 0, 10});
    overlays.world.Frames(1);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(PositionTipTest, AUnitBehindTheCameraIsShownOnItsOwnSide) {
    // Behind and to the left: the raw projection lands on the right.
    Track({-30, 0, -10});
    EXPECT_LT(overlays.camera->WorldToScreenPoint(target->Position()).z, 0.0f);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_NEAR(TipPixels().x, margin, 0.01f);
    EXPECT_NEAR(ArrowDirection().x, -1.0f, 1e-3f);
}

TEST_F(PositionTipTest, TheSafeAreaDecidesWhatCountsAsOnScreen) {
    // A notch strip of 100 pixels at the top.
    UI::Canvas::SetSafeArea(UI::Rect(0, 0, 540, 860));
    const glm::vec3 top = overlays.camera->ScreenPointToRay({270, 910}).GetPoint(10.0f);
    Track(top);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_NEAR(TipPixels().y, 910.0f, 0.05f);
    Track(overlays.camera->ScreenPointToRay({270, 800}).GetPoint(10.0f));
    EXPECT_FALSE(tip->IsShown());
    UI::Canvas::ClearSafeArea();
    Track(top);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(PositionTipTest, AGoneUnitOrCameraHidesTheTip) {
    Track({40, 0, 10});
    ASSERT_TRUE(tip->IsShown());
    DestroyImmediate(target->gameObject());
    overlays.world.Frames(1);
    EXPECT_FALSE(tip->IsShown());
    EXPECT_EQ(tip->Pivot(), nullptr);

    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition({40, 0, 10});
    tip->SetPivot(other);
    ASSERT_TRUE(tip->IsShown());
    overlays.camera->SetEnabled(false);
    overlays.world.Frames(1);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(PositionTipTest, DestroyRemovesItsObject) {
    const Ref<GameObject> alive(tipObject);
    tip->Destroy();
    overlays.world.Frames(1);
    EXPECT_FALSE(alive.IsAlive());
}

} // namespace
