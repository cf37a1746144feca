#pragma once

#include <glm/glm.hpp>

namespace Platform::UI {

// A component that narrows where the graphics of its object and children can be
// hit, beyond their rectangles (a round control, for instance).
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    // screenPosition: window pixels, y down.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPosition) const = 0;
};

} // namespace Platform::UI
