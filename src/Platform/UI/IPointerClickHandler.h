#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// Released over the same object that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
