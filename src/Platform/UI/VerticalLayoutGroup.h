#pragma once

#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Platform::UI {

// Children in a column, first child on top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace Platform::UI
