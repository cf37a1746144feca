/*
 * Turns linear progress into eased progress and maps easing curves to their names and back.
 * EaseEvaluate settles NaN and both ends itself, so Evaluate and its formulas see only t strictly
 * between 0 and 1. The bounce curves share one helper, OutBounce, and the name lookups share one
 * table indexed by the enumerator's value.
 */
#include "Platform/Tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;         // period 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f; // period 0.45

// The order must match the enumerators of Ease, since an entry's index is cast to and from the
// enumeration. The size follows kLastEase: one name too many fails to compile, but one too few
// leaves an empty last entry.
constexpr std::array<std::string_view, static_cast<size_t>(kLastEase) + 1> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// Four parabolas of equal curvature, each later branch moving t to its own vertex before squaring.
// They meet at 1: at t = 1 / 2.75 the first gives 7.5625 / (2.75 * 2.75) = 1 and the second 0.25 +
// 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Evaluate(Ease ease, float t) {
    const float u = 1 - t;      // distance to the end
    // Falls from 1 to 0 as t goes from 0.5 to 1, so the second half mirrors the first: InOutQuad
    // gives 2 * 0.0625 = 0.125 at 0.25 and 1 - 0.25 / 2 = 0.875 at 0.75.
    const float m = -2 * t + 2; // second half of InOut curves
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - m * m / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - m * m * m / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - u * u * u * u;
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - m * m * m * m / 2;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * t * t * t * t * t : 1 - m * m * m * m * m / 2;
    case Ease::InExpo:
        // Comes to 2^-10, not 0, at t = 0; the exact start is due to the check in EaseEvaluate.
        return std::exp2(10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - m * m) + 1) / 2;
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1 + (kBack + 1) * -u * u * u + kBack * u * u;
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : (m * m * ((kBackInOut + 1) * -m + kBackInOut) + 2) / 2;
    case Ease::InElastic:
        // The shift of 10.75 brings the sine to -1 at t = 1, as -0.75 * 2 * pi / 3 is -pi / 2, so
        // the curve arrives at 1.
        return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic:
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                        : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
    case Ease::InBounce:
        return 1 - OutBounce(u);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t; // a value outside the enumeration eases linearly
}

} // namespace

float EaseEvaluate(Ease ease, float t) {
    // Written so that NaN lands on 0, and the ends never depend on rounding.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge index, so one bound check covers both sides and gives an
    // empty name.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// Matches exactly, case included: "outback" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace Platform
