/*
 * Lays children out one after another in a row or column, using the same code for both by asking
 * whether an axis runs along or across the group. CalculateLayout gathers the children's sizes
 * into totals_, and SetLayout reads those totals to share out the actual room, so the calculation
 * for an axis must come before placement on it. ChildSizes serves both steps, which keeps the
 * totals consistent with the sizes handed out.
 */
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    // NaN never equals itself, so storing it would mark the layout dirty on every call and spoil
    // each position.
    if (std::isnan(spacing)) spacing = 0;
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Canvas::MarkLayoutDirty();
}

// Takes the field by reference so the four flag setters share one change check.
void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    Canvas::MarkLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutChildren& children, int i, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    if (!control) {
        // Without size control the child's own size serves as both minimum and preferred, so lack
        // of room cannot shrink its share.
        min = children.Rect(i)->SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        const LayoutSizes s = children.Sizes(i, axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    // Force expand raises the weight to at least 1 and keeps larger weights, so a child with
    // flexible 2 still gets twice the share of one with 1.
    if (expand) flexible = std::max(flexible, 1.0f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(const LayoutChildren& children, int axis, glm::vec2) {
    const float padding = padding_.OnAxis(axis);
    // Across the group's direction the largest child decides; along it they add up.
    const bool across = vertical_ != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    const int count = children.Count();
    for (int i = 0; i < count; ++i) {
        float min, preferred, flexible;
        ChildSizes(children, i, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Spacing is added per child and the extra one removed after the loop: three children
            // of 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190.
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!across && count > 0) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred at or above minimum, which SetLayout needs when it interpolates between
    // them.
    totalPreferred = std::max(totalMin, totalPreferred);
    totals_[axis] = LayoutSizes{totalMin, totalPreferred, totalFlexible};
    return totals_[axis];
}

void HorizontalOrVerticalLayoutGroup::SetLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) {
    const float size = rectSize[axis];
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const float alignment = AlignmentOnAxis(childAlignment_, axis);
    const bool across = vertical_ != (axis == 1);
    const int count = children.Count();
    const LayoutSizes& totals = totals_[axis];

    if (across) {
        const float inner = size - padding_.OnAxis(axis);
        for (int i = 0; i < count; ++i) {
            UIRect* child = children.Rect(i);
            float min, preferred, flexible;
            ChildSizes(children, i, axis, min, preferred, flexible);
            // Each child is fitted across the group separately. With size 200, padding 20, min 30
            // and preferred 80, a rigid child gets 80 and a flexible one the full inner 180. A
            // minimum larger than the room wins, and the child overflows.
            const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
            const float start = StartOffset(axis, required, rectSize);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is shifted within its share by the alignment.
                const float inCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + inCell);
            }
        }
        return;
    }

    float position = padding_.StartOnAxis(axis);
    float flexibleMultiplier = 0;
    const float surplus = size - totals.preferred;
    if (surplus > 0) {
        // With nobody to take the surplus, the children move as one block. The padding is
        // subtracted because the totals include it. Otherwise the surplus is split by weight: 100
        // spare over a total of 2 adds 50 per unit.
        if (totals.flexible == 0)
            position = StartOffset(axis, totals.preferred - padding_.OnAxis(axis), rectSize);
        else if (totals.flexible > 0)
            flexibleMultiplier = surplus / totals.flexible;
    }
    // Between min and preferred sizes when there is not room for all preferred ones.
    float minToPreferred = 0;
    // Equal totals would divide by zero. With size 150, min 100 and preferred 200 the factor is
    // 0.5, so a child of min 20 and preferred 60 gets 40.
    if (totals.min != totals.preferred)
        minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);

    for (int i = 0; i < count; ++i) {
        UIRect* child = children.Rect(i);
        float min, preferred, flexible;
        ChildSizes(children, i, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred;
        // Has an effect only when there is surplus; the factor above is then 1 or the sizes are
        // equal, so this grows the child beyond its preferred size.
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float inCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + inCell);
        }
        // Advances by the share given to the child, not by its own size, so an uncontrolled child
        // cannot shift the ones after it.
        position += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Serialize(FieldReader& r) {
    LayoutGroup::Serialize(r);
    // The quoted keys are the names in the data and differ from the fields, so a field can be
    // renamed without changing them.
    r.Optional("spacing", spacing_)
        .Optional("childControlWidth", controlWidth_)
        .Optional("childControlHeight", controlHeight_)
        .Optional("childForceExpandWidth", expandWidth_)
        .Optional("childForceExpandHeight", expandHeight_);
}

} // namespace Platform::UI
