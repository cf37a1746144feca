#pragma once

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerUpHandler.h"

namespace Vorad::UI {

// The touch area over the lobby stage: a horizontal drag turns the model, a
// tap makes it react.
class LobbyHeroTouchHandler : public Platform::Component,
                              public Platform::UI::IPointerDownHandler,
                              public Platform::UI::IDragHandler,
                              public Platform::UI::IPointerUpHandler,
                              public Platform::UI::IPointerClickHandler {
public:
    // Degrees of turn per event unit of horizontal drag.
    static constexpr float rotationSpeed = 0.5f;

    bool IsDragging() const { return isDragging; }

    void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
    void OnDrag(Platform::UI::PointerEventData& eventData) override;
    void OnPointerUp(Platform::UI::PointerEventData& eventData) override;
    void OnPointerClick(Platform::UI::PointerEventData& eventData) override;

private:
    bool isDragging = false;
    glm::vec2 lastPointerPosition{0.0f};
};

} // namespace Vorad::UI
