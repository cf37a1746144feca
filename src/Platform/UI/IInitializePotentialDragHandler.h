#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// A press began that may become a drag of this object; may turn the threshold off.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
