/*
 * Gives a layout group access to its children through indices into the canvas's node array; an
 * index out of range yields null or zero sizes.
 */
#include "Platform/UI/LayoutChildren.h"

#include "Platform/UI/Canvas.h"

namespace Platform::UI {

UIRect* LayoutChildren::Rect(int i) const {
    if (i < 0 || i >= count_) return nullptr;
    return canvas_->nodes_[static_cast<size_t>(nodes_[i])].rect;
}

LayoutSizes LayoutChildren::Sizes(int i, int axis) const {
    if (i < 0 || i >= count_) return LayoutSizes{0, 0, 0};
    return canvas_->QuerySizes(nodes_[i], axis);
}

} // namespace Platform::UI
