/*
 * Fits the projection to the screen's shape once per LateUpdate, and at once on enabling.
 * Disabling sets the scale back to 1, so the camera is left unscaled.
 */
#include "Cameras/CameraAspect.h"

#include <cmath>

#include "Platform/Rendering/Camera.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Cameras {

PLATFORM_REGISTER_COMPONENT(CameraAspect);

float CameraAspect::ScaleFor(float aspect) {
    // A zero, negative or non-finite aspect leaves the projection unscaled. Otherwise 0.45 gives
    // 0.45 / 0.5625 = 0.8, and 9:16 gives exactly 1.
    if (!std::isfinite(aspect) || aspect <= 0.0f) return 1.0f;
    return aspect / ReferenceAspect;
}

void CameraAspect::OnEnable() {
    EnablePhase(Platform::FramePhase::LateUpdate);
    Apply();
}

void CameraAspect::OnDisable() {
    DisablePhase(Platform::FramePhase::LateUpdate);
    if (auto* camera = GetComponent<Platform::Camera>()) camera->SetProjectionScale(1.0f);
}

// Every frame: the window can be resized or turned at any time.
void CameraAspect::OnFramePhase(Platform::FramePhase phase, float) {
    if (phase == Platform::FramePhase::LateUpdate) Apply();
}

void CameraAspect::Apply() {
    if (auto* camera = GetComponent<Platform::Camera>()) camera->SetProjectionScale(ScaleFor(camera->Aspect()));
}

} // namespace Vorad::Cameras
