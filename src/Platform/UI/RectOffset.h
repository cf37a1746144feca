#pragma once

#include "Platform/FieldReader.h"

namespace Platform::UI {

// Padding inside a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    // Total on an axis (0 = x, 1 = y), and the side layout starts from (left, top).
    float OnAxis(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    float StartOnAxis(int axis) const { return axis == 0 ? left : top; }

    void Serialize(FieldReader& r) {
        r.Optional("left", left).Optional("right", right).Optional("top", top).Optional("bottom", bottom);
    }

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace Platform::UI
