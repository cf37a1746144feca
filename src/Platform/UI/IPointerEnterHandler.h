#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// A pointer came over the object or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
