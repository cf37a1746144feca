/*
 * Tests the damage numbers that float over the battlefield: the value they print, where they sit
 * on screen, how they fade, and whether they are destroyed or go back to a pool. OverlayWorld
 * supplies a world with a camera and a container. A test builds a label from a shipped template or
 * from inline JSON, calls Init with a world point and a value, then advances time and compares the
 * label's pixels with the camera's own projection of that point. Durations are read from the
 * template, so timing changes there need no change here.
 */
#include <climits>

#include <gtest/gtest.h>

#include "Platform/AssetError.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "UI/FloatingText.h"
#include "UI/FloatingTextPool.h"
#include "UI/OverlayTestSupport.h"

using namespace Platform;
using Vorad::UI::FloatingText;

namespace {

// Rise and punch off: the label sits exactly on its world point.
constexpr const char* kStillText = R"({
  "components": [{"$type": "UIRect", "anchors": "bottomLeft", "sizeDelta": [100, 40]},
                 {"$type": "CanvasGroup"},
                 {"$type": "FloatingText", "text": "Label",
                  "fadeAnimation": {"duration": 0.5, "rise": 0, "punchScale": 0, "fadeDelay": 0.25}}],
  "children": [{"name": "Label", "components": [{"$type": "UIRect"}, {"$type": "Text"}]}]
})";

class FloatingTextTest : public ::testing::Test {
protected:
    OverlayWorld overlays;
};

// Needs no world, because the conversion is static. 1.9 becomes 1, so it truncates rather than
// rounds; 0.4 and negative values are lifted to 1; 3e12 does not fit an int and must stop at
// INT_MAX, as a plain cast would be undefined.
TEST(FloatingTextShownValue, TruncatesButNeverShowsLessThanOne) {
    struct Case {
        float value;
        int shown;
    } cases[] = {{0.4f, 1}, {1.9f, 1}, {2.7f, 2}, {0.0f, 1}, {-3.0f, 1}, {1000.99f, 1000}, {3e12f, INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(FloatingText::ShownValue(c.value), c.shown) << c.value;
}

TEST_F(FloatingTextTest, ShowsTheNumberFadesAndRemovesItself) {
    GameObject* o = overlays.Build("Widgets/FloatingTextEnemyDamage");
    auto* text = o->GetComponent<FloatingText>();
    const float duration = text->Animation().duration;
    ASSERT_GT(duration, 0.0f);
    text->Init({0, 0, 10}, 2.7f);
    EXPECT_EQ(o->transform()->Find("Label")->gameObject()->GetComponent<UI::Text>()->GetText(), "2");

    // After the label removes itself the raw pointers are dead, so only this reference may be
    // asked.
    const Ref<GameObject> alive(o);
    auto* group = o->GetComponent<UI::CanvasGroup>();
    overlays.Seconds(duration * 0.9f);
    ASSERT_TRUE(alive.IsAlive());
    EXPECT_LT(group->Alpha(), 1.0f);
    // 0.9 and 0.2 of the duration add up to 1.1, just past the end.
    overlays.Seconds(duration * 0.2f);
    EXPECT_FALSE(alive.IsAlive());
}

TEST_F(FloatingTextTest, RisesAboveItsPointWhileTheCameraIsStill) {
    GameObject* o = overlays.Build("Widgets/FloatingTextCriticalDamage");
    auto* text = o->GetComponent<FloatingText>();
    text->Init({1, 0, 10}, 50.0f);
    const glm::vec3 point = overlays.camera->WorldToScreenPoint({1, 0, 10});
    EXPECT_NEAR(OverlayWorld::PivotPixels(o).x, point.x, 0.01f);
    EXPECT_NEAR(OverlayWorld::PivotPixels(o).y, point.y, 0.01f);
    // At 80% of its duration the label still exists and has risen; the camera has not moved, so x
    // must stay the same.
    overlays.Seconds(text->Animation().duration * 0.8f);
    EXPECT_NEAR(OverlayWorld::PivotPixels(o).x, point.x, 0.01f);
    // Rise is in canvas units; this screen has half a pixel per unit.
    const float risen = OverlayWorld::PivotPixels(o).y - point.y;
    EXPECT_GT(risen, 0.0f);
    // An upper bound only, because the easing decides how far it has got. A rise of 60 units would
    // allow at most 30 pixels.
    EXPECT_LE(risen, text->Animation().rise * 0.5f + 0.01f);
}

TEST_F(FloatingTextTest, FollowsTheCameraEachFrame) {
    // With rise and punch at zero, an offset from the projected point can only come from the
    // following. The whole test runs 5 frames, far less than the 0.5 s lifetime.
    GameObject* o = overlays.BuildJson("Tests/StillText", kStillText);
    auto* text = o->GetComponent<FloatingText>();
    const glm::vec3 world(2, 1, 12);
    text->Init(world, 7.0f);
    EXPECT_EQ(text->InitialPosition(), world);
    overlays.world.Frames(1);

    overlays.camera->transform()->SetPosition({-3, 2, 0});
    overlays.world.Frames(1);
    const glm::vec3 seen = overlays.camera->WorldToScreenPoint(world);
    EXPECT_NEAR(OverlayWorld::PivotPixels(o).x, seen.x, 0.01f);
    EXPECT_NEAR(OverlayWorld::PivotPixels(o).y, seen.y, 0.01f);

    // Disabled it no longer follows; enabled again it does.
    text->SetEnabled(false);
    overlays.camera->transform()->SetPosition({0, 0, 0});
    overlays.world.Frames(1);
    // Compared with the position from before the camera moved, which the disabled label must have
    // kept.
    EXPECT_NEAR(OverlayWorld::PivotPixels(o).x, seen.x, 0.01f);
    text->SetEnabled(true);
    overlays.world.Frames(2);
    EXPECT_NEAR(OverlayWorld::PivotPixels(o).x, overlays.camera->WorldToScreenPoint(world).x, 0.01f);
}

TEST_F(FloatingTextTest, WithoutACameraItStaysPutAndStillGoes) {
    // Removed before the label is built, so Init already has to cope without a camera.
    DestroyImmediate(overlays.camera->gameObject());
    GameObject* o = overlays.BuildJson("Tests/StillText", kStillText);
    o->GetComponent<FloatingText>()->Init({0, 0, 10}, 1.0f);
    const Ref<GameObject> alive(o);
    // 0.6 s is past the 0.5 s duration but short of 0.75 s, so this also shows that the 0.25 s
    // fade delay lies within the duration.
    overlays.Seconds(0.6f);
    EXPECT_FALSE(alive.IsAlive());
}

TEST_F(FloatingTextTest, APooledNumberLeavesTheContainerWhenDoneAndComesBackFresh) {
    using Vorad::UI::FloatingTextPool;
    Transform* container = overlays.container->transform();
    FloatingText* first = FloatingTextPool::Take("Widgets/FloatingTextEnemyDamage", container);
    ASSERT_NE(first, nullptr);
    // Taken before Init starts the punch, so this is the template's own size.
    const glm::vec3 scale = first->transform()->LocalScale();
    first->Init({0, 0, 10}, 7.0f);
    auto* group = first->GetComponent<UI::CanvasGroup>();
    EXPECT_EQ(container->ChildCount(), 1);
    overlays.Seconds(first->Animation().duration + 0.1f);
    // Done: out of the container and switched off, but kept.
    const Ref<FloatingText> kept(first);
    ASSERT_TRUE(kept.IsAlive());
    EXPECT_EQ(container->ChildCount(), 0);
    EXPECT_FALSE(first->gameObject()->ActiveInHierarchy());

    FloatingText* again = FloatingTextPool::Take("Widgets/FloatingTextEnemyDamage", container);
    // The same object must come back. The checks after Init show that parent, active state, text
    // and alpha are all renewed, with nothing left from the first run.
    EXPECT_EQ(again, first);
    again->Init({0, 0, 10}, 12.0f);
    EXPECT_EQ(container->ChildCount(), 1);
    EXPECT_TRUE(again->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(again->transform()->Find("Label")->gameObject()->GetComponent<UI::Text>()->GetText(), "12");
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    overlays.Seconds(again->Animation().duration + 0.1f);
    EXPECT_EQ(again->transform()->LocalScale(), scale) << "the punch settles back to the template's size";

    // Another template, or a waiting number destroyed meanwhile, means a new one.
    FloatingText* critical = FloatingTextPool::Take("Widgets/FloatingTextCriticalDamage", container);
    EXPECT_NE(critical, first);
    // The number is waiting in the pool when it is destroyed, so Take must not hand out the dead
    // entry. Comparing the new pointer with the old one would prove nothing, since a freed address
    // can be used again.
    DestroyImmediate(first->gameObject());
    FloatingText* fresh = FloatingTextPool::Take("Widgets/FloatingTextEnemyDamage", container);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->ActiveInHierarchy());
}

TEST_F(FloatingTextTest, ABrokenAnimationNamesTheField) {
    const char* json = R"({"components": [{"$type": "UIRect"},
        {"$type": "FloatingText", "fadeAnimation": {"riseEase": "Wobbly"}}]})";
    try {
        overlays.BuildJson("Tests/BadText", json);
        // Reached only if nothing was thrown; an exception of another type would also fail the
        // test.
        FAIL() << "an unknown ease was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("riseEase"), std::string::npos) << e.what();
    }
}

} // namespace
