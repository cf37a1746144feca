#pragma once

#include <glm/glm.hpp>

namespace Platform {
class Transform;
}

namespace Vorad::UI {

// Puts interface elements over points of the battle world: health bars, floating
// numbers, joining rings.
class OverlayPosition {
public:
    // Whether anything draws the interface. Overlays take no touches, so with
    // nothing drawing them (headless) placing them is skipped.
    static bool Drawn();
    // Where the main camera sees the world point: window pixels from the lower
    // left (y up) and the depth in front of the camera. False without a camera.
    static bool WorldToScreen(const glm::vec3& world, glm::vec3& screen);
    // Moves the element so that its pivot lies on the window-pixel point (lower
    // left, y up), whatever the scale of its canvas, through its transform's
    // local position (anchors and anchored position stay). Does nothing for an
    // object without a UIRect or outside any canvas, or while nothing is drawn.
    static void Place(Platform::Transform* overlay, const glm::vec3& screenPoint);
    // Places the element over a world point, raised by offset times the
    // screen-height aspect so the gap looks the same on every window size.
    static void PlaceAbove(Platform::Transform* overlay, const glm::vec3& world, float offset);
};

} // namespace Vorad::UI
