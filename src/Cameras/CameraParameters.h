#pragma once

#include <glm/glm.hpp>

#include "Platform/FieldReader.h"
#include "StaticScriptableObject.h"

namespace Vorad::Cameras {

// How the battle camera follows the player's champion.
class CameraParameters : public StaticScriptableObject<CameraParameters> {
public:
    const glm::vec3& Offset() const { return offset; }
    const glm::vec3& Rotation() const { return rotation; }
    float MovementSpeed() const { return movementSpeed; }
    float LookPivotOffsetFromPlayerSmoothFactor() const { return lookPivotOffsetFromPlayerSmoothFactor; }
    float AheadOffset() const { return aheadOffset; }

    void Serialize(Platform::FieldReader& r);

    // Camera position relative to the look point.
    glm::vec3 offset{0.0f, 18.0f, -12.0f};
    // Fixed orientation, Euler degrees.
    glm::vec3 rotation{56.0f, 0.0f, 0.0f};
    // Fractions of the remaining way covered per second.
    float movementSpeed = 5.0f;
    float lookPivotOffsetFromPlayerSmoothFactor = 2.0f;
    // World units the camera looks ahead of the champion.
    float aheadOffset = 2.0f;
};

} // namespace Vorad::Cameras
