#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// Easing curves (Penner's equations). Back overshoots by 1.70158; Elastic has a
// period of 0.3 (0.45 for InOut).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kLastEase = Ease::InOutBounce;

// Eased progress for t in 0..1; t is clamped (NaN counts as 0), and the ends are
// exact: 0 gives 0 and 1 gives 1. Back and Elastic leave 0..1 in between.
float EaseEvaluate(Ease ease, float t);

// The enumerator's name ("OutBack"), for data files and messages.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace Platform
