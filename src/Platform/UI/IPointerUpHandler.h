#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// The press this object took has ended, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
