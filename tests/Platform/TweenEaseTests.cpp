/*
 * Checks the easing curves as plain functions of time, with no engine or tween involved. AllEases
 * feeds the whole enumeration to the tests of the curve ends and of the names, while a table pins
 * chosen values in between. Inputs outside the normal range, such as times beyond 0 to 1, NaN and
 * unknown curves, must give defined results too.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Tween/Ease.h"

using namespace Platform;

namespace {

// Counts from 0 up to and including kLastEase, so it relies on the enumerators being contiguous
// and on kLastEase being the highest. A curve added beyond it would go untested.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i <= static_cast<int>(kLastEase); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(PlatformTweenEase, EveryCurveEndsExactlyAndMeetsItsEndsSmoothly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EaseEvaluate(e, 0), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 1), 1.0f);
        // Times outside 0 to 1 are clamped to the nearer end, and NaN counts as 0.
        EXPECT_EQ(EaseEvaluate(e, -3), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 7), 1.0f);
        EXPECT_EQ(EaseEvaluate(e, nan), 0.0f);
        // The exact ends must not hide a curve that jumps there.
        EXPECT_NEAR(EaseEvaluate(e, 1e-4f), 0.0f, 0.05f);
        EXPECT_NEAR(EaseEvaluate(e, 1 - 1e-4f), 1.0f, 0.05f);
    }
}

TEST(PlatformTweenEase, CurvesTakeTheirKnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas: InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375, InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 mirrors OutBounce, 1 - 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;

    // The symmetric InOut curves pass the middle at one half.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(EaseEvaluate(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
}

TEST(PlatformTweenEase, NamesRoundTripAndUnknownOnesAreRefused) {
    for (Ease e : AllEases()) EXPECT_EQ(EaseFromName(EaseName(e)), e);
    EXPECT_EQ(EaseFromName("outback"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    // A value outside the enumeration eases linearly rather than failing.
    const auto stray = static_cast<Ease>(999);
    EXPECT_EQ(EaseName(stray), "");
    EXPECT_FLOAT_EQ(EaseEvaluate(stray, 0.25f), 0.25f);
}

} // namespace
