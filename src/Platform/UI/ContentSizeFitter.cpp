/*
 * Keeps a fit mode per axis and marks layout dirty when one changes; enabling or disabling marks
 * the whole structure.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == horizontal_) return;
    horizontal_ = mode;
    Canvas::MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == vertical_) return;
    vertical_ = mode;
    Canvas::MarkLayoutDirty();
}

void ContentSizeFitter::OnEnable() { Canvas::MarkStructureDirty(); }
void ContentSizeFitter::OnDisable() { Canvas::MarkStructureDirty(); }

void ContentSizeFitter::Serialize(FieldReader& r) {
    r.Optional("horizontalFit", horizontal_).Optional("verticalFit", vertical_);
    // Loading writes the fields past the setters, so the mark is made here, even if no value
    // changed.
    Canvas::MarkLayoutDirty();
}

} // namespace Platform::UI
