/*
 * Holds an object's layout overrides and tells the canvas what to recompute when they change.
 * Sizes and priority mark only the layout dirty, while anything that can change which elements
 * take part marks the structure. Setters return early on an equal value to avoid needless passes.
 */
#include "Platform/UI/LayoutElement.h"

#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Set(float& field, float value) {
    // NaN becomes -1, meaning no opinion; it never equals itself, so storing it would defeat the
    // check below.
    if (std::isnan(value)) value = -1;
    if (value == field) return;
    field = value;
    Canvas::MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == ignoreLayout_) return;
    ignoreLayout_ = value;
    // Changes which children a group lays out.
    Canvas::MarkStructureDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    Canvas::MarkLayoutDirty();
}

void LayoutElement::OnEnable() { Canvas::MarkStructureDirty(); }
void LayoutElement::OnDisable() { Canvas::MarkStructureDirty(); }

void LayoutElement::Serialize(FieldReader& r) {
    r.Optional("ignoreLayout", ignoreLayout_)
        .Optional("minWidth", width_.min)
        .Optional("minHeight", height_.min)
        .Optional("preferredWidth", width_.preferred)
        .Optional("preferredHeight", height_.preferred)
        .Optional("flexibleWidth", width_.flexible)
        .Optional("flexibleHeight", height_.flexible)
        .Optional("layoutPriority", priority_);
    // ignoreLayout may have been among the fields read, so the structure is marked.
    Canvas::MarkStructureDirty();
}

} // namespace Platform::UI
