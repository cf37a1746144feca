/*
 * Blends two poses: weight 0 gives from, 1 gives to.
 */
#include "Platform/Animation/AnimationPose.h"

namespace Platform {

AnimationPose AnimationPose::Mix(const AnimationPose& from, const AnimationPose& to, float weight, float restAlpha) {
    AnimationPose out;
    out.position = glm::mix(from.position, to.position, weight);
    out.rotation = glm::slerp(from.rotation, to.rotation, weight);
    out.scale = glm::mix(from.scale, to.scale, weight);
    // A side without alpha counts as restAlpha: from unset at rest 1 to alpha 0, weight 0.25 gives
    // 0.75.
    if (from.hasAlpha || to.hasAlpha) {
        out.hasAlpha = true;
        out.alpha = glm::mix(from.hasAlpha ? from.alpha : restAlpha, to.hasAlpha ? to.alpha : restAlpha, weight);
    }
    return out;
}

} // namespace Platform
