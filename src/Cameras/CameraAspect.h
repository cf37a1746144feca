#pragma once

#include "Platform/Component.h"

namespace Vorad::Cameras {

// Keeps the horizontal field of view of a 9:16 portrait screen on every screen:
// taller screens see more above and below, wider ones less.
class CameraAspect : public Platform::Component {
public:
    static constexpr float ReferenceAspect = 0.5625f;

    // The scale put in front of the camera's projection for a width-over-height aspect.
    static float ScaleFor(float aspect);
    void OnFramePhase(Platform::FramePhase phase, float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
};

} // namespace Vorad::Cameras
