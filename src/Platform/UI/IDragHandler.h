#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// The pointer moved while dragging.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
