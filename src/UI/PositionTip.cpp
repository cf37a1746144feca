/*
 * Projects the tracked transform to the screen after the frame's ordinary updates and, while it
 * lies outside the safe area, shows a tip held at the screen edge with an arrow turned toward it.
 * UpdateObject and SetPivot both lead to Refresh, which settles visibility first, then position,
 * then rotation. Hiding only sets the canvas group's alpha to 0, so the component stays registered
 * for updates and a later Refresh can show the tip again.
 */
#include "UI/PositionTip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRect.h"
#include "UI/OverlayPosition.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PositionTip);

void PositionTip::Serialize(Platform::FieldReader& r) {
    r.Optional("image", image).Optional("canvasGroup", canvasGroup).Optional("iconPivot", iconPivot);
    r.Optional("pivot", pivot);
}

void PositionTip::Awake() {
    // Half the width serves as the margin on both axes. Without a UIRect it stays 0, and the tip's
    // centre may then reach the very edge.
    if (auto* rect = GetComponent<Platform::UI::UIRect>()) imageHalfSize = std::max(0.0f, rect->Size().x * 0.5f);
    SetShown(false);
}

void PositionTip::OnEnable() {
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::LateUpdate);
}

void PositionTip::OnDisable() {
    // Only a registration is undone: a stray removal would cancel a later add.
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::LateUpdate);
}

void PositionTip::SetPivot(Platform::Transform* target) {
    pivot = Platform::Ref<Platform::Transform>(target);
    Refresh();
}

void PositionTip::Destroy() { Platform::Destroy(gameObject()); }

bool PositionTip::IsShown() const { return canvasGroup && canvasGroup->Alpha() > 0.0f; }

void PositionTip::SetShown(bool shown) {
    auto* group = canvasGroup.Get();
    const float alpha = shown ? 1.0f : 0.0f;
    // Refresh comes here every frame, so the alpha is written only when it really changes.
    if (group && group->Alpha() != alpha) group->SetAlpha(alpha);
}

void PositionTip::UpdateObject(UpdateLayer, float) {
    if (IsActiveAndEnabled()) Refresh();
}

void PositionTip::Refresh() {
    Platform::Transform* target = pivot.Get();
    glm::vec3 point;
    // A missing target, a failed projection or a non-finite coordinate hides the tip and leaves
    // its last position alone. A NaN let through here would pass the clamp and reach the
    // transforms.
    if (!target || !OverlayPosition::WorldToScreen(target->Position(), point) || !std::isfinite(point.x) ||
        !std::isfinite(point.y)) {
        SetShown(false);
        return;
    }
    const glm::vec2 screen(Platform::Input::ScreenSize());
    // Behind the camera the projection comes out mirrored through the centre.
    if (point.z < 0.0f) {
        // On a screen 1920 wide, x = 300 becomes 1620.
        point.x = screen.x - point.x;
        point.y = screen.y - point.y;
    }
    const Platform::UI::Rect safe = Platform::UI::Canvas::SafeArea();
    const glm::vec2 safeMax = safe.Max();
    // The upper bounds are exclusive: a point exactly on the safe area's maximum counts as off
    // screen and shows the tip.
    const bool visible = point.x >= safe.min.x && point.x < safeMax.x && point.y >= safe.min.y && point.y < safeMax.y;
    SetShown(!visible);
    // Visibility is already decided at this point, so IsShown stays current even when placement is
    // skipped.
    if (!OverlayPosition::Drawn()) return;

    // The margin is in canvas units; the clamp works in pixels.
    auto* rect = GetComponent<Platform::UI::UIRect>();
    Platform::UI::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // A half width of 40 at a scale factor of 1.5 gives a margin of 60 pixels.
    const float margin = imageHalfSize * (canvas ? canvas->ScaleFactor() : 1.0f);
    const auto clampAxis = [margin](float v, float extent) {
        // A screen narrower than the tip keeps it centred.
        if (2.0f * margin >= extent) return extent * 0.5f;
        // With a margin of 60 and an extent of 1920, 2500 becomes 1860. The check above also keeps
        // the lower bound from exceeding the upper one, which std::clamp requires.
        return std::clamp(v, margin, extent - margin);
    };
    const glm::vec2 tip(clampAxis(point.x, screen.x), clampAxis(point.y, screen.y));
    OverlayPosition::Place(transform(), glm::vec3(tip, 0.0f));

    if (auto* arrow = image.Get()) {
        // atan2 gives 0 degrees along +x, and the 90 taken off moves zero to +y: a point straight
        // above the tip gives 0, one straight to its right gives -90.
        const float angle = std::atan2(point.y - tip.y, point.x - tip.x) * (180.0f / glm::pi<float>()) - 90.0f;
        arrow->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    }
    // The icon stays upright whatever the arrow does.
    if (auto* icon = iconPivot.Get()) icon->transform()->SetRotation(transform()->Rotation());
}

} // namespace Vorad::UI
