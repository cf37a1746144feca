#pragma once

#include "Platform/UI/LayoutSizes.h"

namespace Platform::UI {

class Canvas;
class UIRect;

// The children a layout group arranges (active, with a rectangle, not ignoring
// layout), in sibling order, with what each asks of the layout. Valid during one
// layout pass.
class LayoutChildren {
public:
    int Count() const { return count_; }
    UIRect* Rect(int i) const;
    // Resolved sizes on an axis (0 = x): min >= 0, preferred >= min, flexible >= 0.
    LayoutSizes Sizes(int i, int axis) const;

private:
    friend class Canvas;
    LayoutChildren(Canvas* canvas, const int* nodes, int count) : canvas_(canvas), nodes_(nodes), count_(count) {}

    Canvas* canvas_;
    const int* nodes_;
    int count_;
};

} // namespace Platform::UI
