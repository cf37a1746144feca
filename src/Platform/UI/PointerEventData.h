#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/GameObject.h"
#include "Platform/Object.h"

namespace Platform::UI {

// One pointer (touch or mouse) as the event system tracks it from press to release.
// Positions are in event units: canvas units of the main canvas, y up.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Movement since the previous frame.
    glm::vec2 delta{0.0f};
    // Window pixels, y down, as the input arrived.
    glm::vec2 screenPosition{0.0f};

    // Topmost object under the pointer.
    Ref<GameObject> pointerEnter;
    // The object that took the press (its down handler, or else its click handler).
    Ref<GameObject> pointerPress;
    // The object hit when the press began.
    Ref<GameObject> rawPointerPress;
    // The object that receives drag events for this press.
    Ref<GameObject> pointerDrag;
    // Objects that got an enter and no exit yet, deepest first.
    std::vector<Ref<GameObject>> hovered;

    bool pressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag starts only after the pointer moved this far; handlers that follow
    // the finger at once (sliders, the joystick) turn it off.
    bool useDragThreshold = true;
};

} // namespace Platform::UI
