/*
 * Checks the health bar: the rounding of its number, the main bar that jumps to the new health at
 * once, and the back bar that trails after it. The first test calls the static rounding directly;
 * the others build a bar in an overlay world, change its health or damage and step time where the
 * trail matters. A bar made of sliders goes through the same calls as the shipped widgets.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "UI/HealthBar.h"
#include "UI/OverlayTestSupport.h"

using namespace Platform;
using Vorad::UI::HealthBar;

namespace {

class HealthBarTest : public ::testing::Test {
protected:
    HealthBar* Champion() {
        GameObject* o = overlays.Build("Widgets/HealthBarPlayerChampion");
        return o ? o->GetComponent<HealthBar>() : nullptr;
    }
    static std::string Label(HealthBar* bar, const char* path) {
        return bar->transform()->Find(path)->gameObject()->GetComponent<UI::Text>()->GetText();
    }
    OverlayWorld overlays;
};

TEST(HealthBarShownValue, RoundsUpWhileAliveAndDownWhenZeroIsAllowed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float hp;
        bool zeroAllowed;
        int shown;
    } cases[] = {
        {0.3f, false, 1},  {0.3f, true, 0},  {99.2f, false, 100}, {99.2f, true, 99}, {1.0f, false, 1},
        {1.01f, false, 2}, {0.0f, false, 1}, {0.0f, true, 0},     {-4.0f, true, 0},  {-4.0f, false, 1},
        {nan, false, 1},   {nan, true, 0},   {5.0f, false, 5},    {5.0f, true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HealthBar::ShownValue(c.hp, c.zeroAllowed), c.shown) << c.hp << " " << c.zeroAllowed;
}

TEST_F(HealthBarTest, StartsFullThenTheTrailFollowsTheMainBar) {
    HealthBar* bar = Champion();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->MainValue(), 1.0f);
    EXPECT_EQ(bar->BackValue(), 1.0f);

    bar->SetHealth(49.2f, 100.0f);
    EXPECT_FLOAT_EQ(bar->MainValue(), 0.492f);
    EXPECT_EQ(bar->BackValue(), 1.0f);
    EXPECT_EQ(Label(bar, "Value"), "50");
    EXPECT_TRUE(bar->FillAnimation().IsActive());

    // The trail is under way after 0.2 s and has ended by 0.5 s in total, so this first wait lands
    // between the two values.
    overlays.Seconds(0.2f);
    EXPECT_LT(bar->BackValue(), 1.0f);
    EXPECT_GT(bar->BackValue(), 0.492f);
    overlays.Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->BackValue(), 0.492f);
    EXPECT_FALSE(bar->FillAnimation().IsActive());

    // Large amounts in the short form.
    bar->SetHealth(1500.0f, 2000.0f);
    EXPECT_EQ(Label(bar, "Value"), "1.5<size=85%>K</size>");
}

TEST_F(HealthBarTest, ASecondHitEndsTheFirstTrailAtOnce) {
    HealthBar* bar = Champion();
    ASSERT_NE(bar, nullptr);
    bar->SetHealth(80.0f, 100.0f);
    overlays.Seconds(0.05f);
    bar->SetHealth(30.0f, 100.0f);
    // The first trail jumped to 0.8, which is where the second one starts.
    EXPECT_FLOAT_EQ(bar->BackValue(), 0.8f);
    EXPECT_FLOAT_EQ(bar->MainValue(), 0.3f);
    overlays.Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->BackValue(), 0.3f);
}

TEST_F(HealthBarTest, NoMaximumReadsAsEmptyNotNaN) {
    HealthBar* bar = Champion();
    ASSERT_NE(bar, nullptr);
    // Dividing 10 by these would give infinity, a negative value, 0 or NaN; each has to end as an
    // empty bar, trail included.
    for (float max : {0.0f, -10.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        bar->SetHealth(10.0f, max);
        overlays.Seconds(0.5f);
        EXPECT_EQ(bar->MainValue(), 0.0f) << max;
        EXPECT_EQ(bar->BackValue(), 0.0f) << max;
    }
    // Overheal and negative health stay within the bar.
    bar->SetHealth(150.0f, 100.0f);
    EXPECT_EQ(bar->MainValue(), 1.0f);
    bar->SetHealth(-5.0f, 100.0f);
    EXPECT_EQ(bar->MainValue(), 0.0f);
    EXPECT_EQ(Label(bar, "Value"), "1");
    bar->AllowZeroValue();
    bar->SetHealth(0.3f, 100.0f);
    EXPECT_EQ(Label(bar, "Value"), "0");
}

TEST_F(HealthBarTest, SlidersTakeTheSameStepsOverTheirOwnRange) {
    GameObject* o = overlays.BuildJson("Tests/SliderBar", R"({
      "components": [{"$type": "UIRect", "sizeDelta": [200, 30]},
                     {"$type": "HealthBar", "useSliders": true, "mainSlider": "Main", "backSlider": "Back",
                      "speedUpdateSlider": 0.2}],
      "children": [
        {"name": "Back", "components": [{"$type": "UIRect"}, {"$type": "Slider", "minValue": 0, "maxValue": 50}]},
        {"name": "Main", "components": [{"$type": "UIRect"}, {"$type": "Slider", "minValue": 0, "maxValue": 50}]}]
    })");
    auto* bar = o->GetComponent<HealthBar>();
    auto* main = o->transform()->Find("Main")->gameObject()->GetComponent<UI::Slider>();
    auto* back = o->transform()->Find("Back")->gameObject()->GetComponent<UI::Slider>();
    EXPECT_EQ(main->Value(), 50.0f);
    int notified = 0;
    main->onValueChanged.Subscribe([&](float) { ++notified; });
    // 25 of 100 is a quarter, and a quarter of the slider's 0 to 50 range is 12.5.
    bar->SetHealth(25.0f, 100.0f);
    EXPECT_FLOAT_EQ(main->Value(), 12.5f);
    EXPECT_FLOAT_EQ(back->Value(), 50.0f);
    overlays.Seconds(0.3f);
    EXPECT_FLOAT_EQ(back->Value(), 12.5f);
    // The main slider went from 50 to 12.5 without raising onValueChanged.
    EXPECT_EQ(notified, 0);
}

TEST_F(HealthBarTest, StrengthLabelAndBarsWithoutOne) {
    HealthBar* bar = Champion();
    ASSERT_NE(bar, nullptr);
    bar->SetDamage(-3);
    EXPECT_EQ(Label(bar, "Strength/Label"), "-3");
    // Damage is written out in full, unlike health, which turns to the short form for large
    // amounts.
    bar->SetDamage(1234);
    EXPECT_EQ(Label(bar, "Strength/Label"), "1234");

    auto* small = overlays.Build("Widgets/HealthBarEnemyBattler")->GetComponent<HealthBar>();
    // This widget carries no strength label, so the call has to pass without one and leave the
    // health working.
    small->SetDamage(5);
    small->SetHealth(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(small->MainValue(), 0.75f);
}

TEST_F(HealthBarTest, MovesBehindItsSiblingsOnItsFirstFrame) {
    // Created before the bar, the label takes index 0 and the bar index 1, until the first frame
    // moves the bar in front of it in the child list.
    GameObject* label = GameObject::Create("Name", overlays.container->transform());
    GameObject* bar = overlays.Build("Widgets/HealthBarBoss");
    EXPECT_EQ(bar->transform()->GetSiblingIndex(), 1);
    overlays.world.Frames(1);
    EXPECT_EQ(bar->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(label->transform()->GetSiblingIndex(), 1);
}

TEST_F(HealthBarTest, DestroyedMidTrailStopsItsAnimation) {
    HealthBar* bar = Champion();
    ASSERT_NE(bar, nullptr);
    bar->SetHealth(10.0f, 100.0f);
    // Copied out while the bar exists, so the tween can still be asked about after the bar is
    // gone.
    const TweenHandle trail = bar->FillAnimation();
    EXPECT_TRUE(trail.IsActive());
    DestroyImmediate(bar->gameObject());
    EXPECT_FALSE(trail.IsActive());
    // Time runs on so that a tween left alive would get the chance to touch the destroyed bar.
    overlays.Seconds(0.5f);
}

} // namespace
