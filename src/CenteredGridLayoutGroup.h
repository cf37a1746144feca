#pragma once

#include "Platform/UI/GridLayoutGroup.h"

namespace Vorad {

// A grid whose last, incomplete line is placed by the child alignment on its own
// width (or height), so a short last row sits centred under full rows.
class CenteredGridLayoutGroup : public Platform::UI::GridLayoutGroup {
protected:
    float LineStartOffset(const Lines& lines, int line, int cellsInLine) const override;
};

} // namespace Vorad
