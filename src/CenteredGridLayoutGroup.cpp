#include "CenteredGridLayoutGroup.h"

#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(CenteredGridLayoutGroup);

float CenteredGridLayoutGroup::LineStartOffset(const Lines& lines, int line, int cellsInLine) const {
    const bool lastIncomplete = line == lines.lineCount - 1 && cellsInLine < lines.cellsPerLine;
    if (!lastIncomplete || cellsInLine <= 0) return GridLayoutGroup::LineStartOffset(lines, line, cellsInLine);
    const int a = lines.mainAxis;
    const float n = static_cast<float>(cellsInLine);
    const float required = n * cellSize_[a] + (n - 1) * spacing_[a];
    // Slots run from this edge whichever corner starts, so no reversal shift.
    return StartOffset(a, required, lines.rectSize);
}

} // namespace Vorad
