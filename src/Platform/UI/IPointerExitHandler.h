#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// The pointer left the object and its children, or was released.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
