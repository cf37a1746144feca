#pragma once

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/UI/IPointerDownHandler.h"

namespace Vorad::UI {

// Reports every touch that goes down on its rectangle.
class PointerDownEventInterceptor : public Platform::Component, public Platform::UI::IPointerDownHandler {
public:
    Platform::Event<> OnDown;

    void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
};

} // namespace Vorad::UI
