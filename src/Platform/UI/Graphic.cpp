/*
 * Common base of drawn elements: it loads their colour and raycast flag and tells the canvases
 * when the set of graphics or raycast targets changes.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/FieldReader.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

UIRect* Graphic::GetRect() const { return GetComponent<UIRect>(); }

void Graphic::Serialize(FieldReader& r) { r.Optional("color", color_).Optional("raycastTarget", raycastTarget_); }

void Graphic::SetRaycastTarget(bool value) {
    if (value == raycastTarget_) return;
    raycastTarget_ = value;
    // Marks only the targets, not the whole structure.
    Canvas::MarkTargetsDirty();
}

void Graphic::OnEnable() { Canvas::MarkStructureDirty(); }

void Graphic::OnDisable() { Canvas::MarkStructureDirty(); }

} // namespace Platform::UI
