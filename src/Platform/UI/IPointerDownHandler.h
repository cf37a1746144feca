#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// A press began on the object or a child without its own handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
