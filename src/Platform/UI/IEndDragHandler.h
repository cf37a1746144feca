#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// The dragging pointer was released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
