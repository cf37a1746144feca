#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

// Offsets from one target's rest pose: added to its local position, applied after
// its local rotation, multiplied into its scale. Alpha is absolute when set.
struct AnimationPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    float alpha = 0;
    bool hasAlpha = false;

    static AnimationPose Mix(const AnimationPose& from, const AnimationPose& to, float weight, float restAlpha);
};

} // namespace Platform
