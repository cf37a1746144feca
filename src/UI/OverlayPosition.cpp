#include "UI/OverlayPosition.h"

#include <cmath>

#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Transform.h"
#include "Platform/UI/Affine2.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"

namespace Vorad::UI {

namespace {
// The map from the parent's space to canvas units: the parent's rectangle, or
// the nearest ancestor with one (objects without a rectangle fill their parent).
Platform::UI::Affine2 ParentToCanvas(Platform::GameObject* object, Platform::UI::Canvas* canvas) {
    for (Platform::GameObject* p = object->Parent(); p; p = p->Parent()) {
        if (p == canvas->gameObject()) return {};
        if (auto* rect = p->GetComponent<Platform::UI::UIRect>()) return rect->LocalToCanvas();
    }
    return {};
}

} // namespace

bool OverlayPosition::WorldToScreen(const glm::vec3& world, glm::vec3& screen) {
    const Platform::Camera* camera = Global::Camera();
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(world);
    return true;
}

void OverlayPosition::Place(Platform::Transform* overlay, const glm::vec3& screenPoint) {
    if (!overlay || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
    Platform::GameObject* object = overlay->gameObject();
    auto* rect = object->GetComponent<Platform::UI::UIRect>();
    Platform::UI::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    const float scale = canvas->ScaleFactor();
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    // Window pixels with y up are canvas units times the scale, from the same corner.
    const glm::vec2 target = glm::vec2(screenPoint) / scale;
    const glm::vec2 pivot = rect->LocalToCanvas().t;
    Platform::UI::Affine2 fromCanvas;
    if (!ParentToCanvas(object, canvas).Inverse(fromCanvas)) return;
    // The step still to go, in the parent's units: anchors and layout stay as they are.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + fromCanvas.ApplyVector(target - pivot));
}

} // namespace Vorad::UI
