/*
 * Shared placement arithmetic for layout groups, which work in insets from the upper-left corner
 * while rectangles have y pointing up. Changes to padding or alignment mark the layout dirty;
 * enabling or disabling a group marks the structure.
 */
#include "Platform/UI/LayoutGroup.h"

#include "Platform/FieldReader.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

void LayoutGroup::SetPadding(const RectOffset& padding) {
    if (padding == padding_) return;
    padding_ = padding;
    Canvas::MarkLayoutDirty();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    if (alignment == childAlignment_) return;
    childAlignment_ = alignment;
    Canvas::MarkLayoutDirty();
}

void LayoutGroup::OnEnable() { Canvas::MarkStructureDirty(); }
void LayoutGroup::OnDisable() { Canvas::MarkStructureDirty(); }

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, glm::vec2 rectSize) const {
    const float required = requiredSpaceWithoutPadding + padding_.OnAxis(axis);
    // For a width of 200, content of 100 and padding of 10 on each side, the surplus is 80; an
    // alignment fraction of 0.5 starts the content at 10 + 40 = 50.
    const float surplus = rectSize[axis] - required;
    return padding_.StartOnAxis(axis) + surplus * AlignmentOnAxis(childAlignment_, axis);
}

void LayoutGroup::SetChildAlongAxis(UIRect* child, int axis, float position, float size) {
    if (!child) return;
    // The driven position is that of the pivot. Inset 10, size 40 and pivot 0.5 give 30 on x, and
    // -30 on y, measured down from the top.
    const float pivot = child->pivot_[axis];
    if (axis == 0)
        child->DriveAxis(0, 0.0f, size, position + size * pivot);
    else
        child->DriveAxis(1, 1.0f, size, -(position + size * (1.0f - pivot)));
}

void LayoutGroup::SetChildAlongAxis(UIRect* child, int axis, float position) {
    if (!child) return;
    SetChildAlongAxis(child, axis, position, child->sizeDelta_[axis]);
}

void LayoutGroup::Serialize(FieldReader& r) {
    r.Optional("padding", padding_).Optional("childAlignment", childAlignment_);
    Canvas::MarkLayoutDirty();
}

} // namespace Platform::UI
