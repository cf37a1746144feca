/*
 * Reads a button and a scale from data and hands the scale to the button in Start, or logs a
 * warning without one.
 */
#include "UI/AnimatedButtonScaleOverride.h"

#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/Log.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(AnimatedButtonScaleOverride);

void AnimatedButtonScaleOverride::Serialize(Platform::FieldReader& r) {
    r("button", button).Optional("scale", scale);
    // NaN would slip past the comparison with zero, hence isfinite.
    if (!std::isfinite(scale) || scale <= 0.0f) r.Fail("scale must be more than zero");
}

void AnimatedButtonScaleOverride::Start() {
    if (AnimatedButton* b = button.Get())
        b->OverrideScale(scale);
    else
        Platform::Log::Warning("AnimatedButtonScaleOverride on '", gameObject()->Name(), "' has no animated button");
}

} // namespace Vorad::UI
