#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// The pointer moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
