#pragma once

#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Platform::UI {

// Children in a row, first child leftmost.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

} // namespace Platform::UI
