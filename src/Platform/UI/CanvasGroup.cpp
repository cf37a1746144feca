/*
 * Holds alpha, interaction and raycast settings for a subtree and answers whether an object may
 * take events. Changes made through the setters mark the canvas visuals dirty, while enabling or
 * disabling marks the structure. AllowsInteraction walks the live hierarchy on each call, so its
 * answer does not wait for a canvas update.
 */
#include "Platform/UI/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::SetAlpha(float alpha) {
    // Clamp would let NaN through, and since NaN equals nothing, the early return below would not
    // work.
    alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    Canvas::MarkVisualDirty();
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    Canvas::MarkVisualDirty();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == blocksRaycasts_) return;
    blocksRaycasts_ = value;
    Canvas::MarkVisualDirty();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == ignoreParentGroups_) return;
    ignoreParentGroups_ = value;
    Canvas::MarkVisualDirty();
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            const auto* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups_, so a group that sets both still refuses.
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) return true;
        }
    }
    return true;
}

void CanvasGroup::OnEnable() { Canvas::MarkStructureDirty(); }
void CanvasGroup::OnDisable() { Canvas::MarkStructureDirty(); }

void CanvasGroup::Serialize(FieldReader& r) {
    r.Optional("alpha", alpha_)
        .Optional("interactable", interactable_)
        .Optional("blocksRaycasts", blocksRaycasts_)
        .Optional("ignoreParentGroups", ignoreParentGroups_);
    // Negated so that NaN, which fails both comparisons, is rejected too.
    if (!(alpha_ >= 0 && alpha_ <= 1)) r.FailAt(r.ChildPath("alpha"), "alpha must be 0 to 1");
    Canvas::MarkVisualDirty();
}

} // namespace Platform::UI
