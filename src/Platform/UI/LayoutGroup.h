#pragma once

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/UI/Alignment.h"
#include "Platform/UI/LayoutChildren.h"
#include "Platform/UI/LayoutSizes.h"
#include "Platform/UI/RectOffset.h"

namespace Platform::UI {

class UIRect;

// Base of the groups that place their children: the canvas asks a group what it
// needs on an axis, then has it place the children on that axis, width first for
// the whole tree, then height. Placed children are anchored to the group's upper
// left corner, and their anchors, size and position on that axis are the group's.
class LayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);

    // The group's own min, preferred and flexible size on an axis (0 = x) for a
    // rectangle of rectSize (on the second axis the first one is final).
    virtual LayoutSizes CalculateLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) = 0;
    // Places the children on an axis. CalculateLayout for the axis ran just before.
    virtual void SetLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) = 0;

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Inset from the left (x) or top (y) edge where content of the given size starts,
    // following the child alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding, glm::vec2 rectSize) const;
    // Puts a child at an inset from the group's left (x) or top (y) edge, with a
    // size, or keeping its own.
    static void SetChildAlongAxis(UIRect* child, int axis, float position, float size);
    static void SetChildAlongAxis(UIRect* child, int axis, float position);

    RectOffset padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
};

} // namespace Platform::UI
