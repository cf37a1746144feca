/*
 * Lays children out in a grid of equal cells in two passes per layout. CalculateLayout reports how
 * much room the grid wants on an axis, and SetLayout then sizes and places the children. Width has
 * to be settled before height, because the flexible row count depends on how many columns fit the
 * final width. Arrange turns the constraint, start axis and start corner into line counts and
 * offsets, which SetLayout walks line by line. Setters mark the canvas layout dirty only when a
 * value really changes.
 */
#include "Platform/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(GridLayoutGroup);

namespace {
// Replaces each infinite or NaN component with 0 on its own, so one bad component does not discard
// the other.
glm::vec2 Finite(glm::vec2 v) { return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f}; }

// Rounds up for positive b: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines. A divisor of 0 or
// less returns a instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// Cells that fit along an axis; at least one, and every child when cells take no room.
int CellsThatFit(float space, float padding, float cell, float spacing, int count) {
    const float step = cell + spacing;
    // Cells that take no room, or spacing that cancels their size, would make the division below
    // meaningless.
    if (step <= 0) return std::max(count, 1);
    // One spacing is added back because n cells have n - 1 gaps. With space 340, padding 20, cell
    // 100 and spacing 10 this is 330.001 / 110, so 3 cells; the 0.001 keeps rounding error from
    // losing a cell that fits exactly.
    const float fit = std::floor((space - padding + spacing + 0.001f) / step);
    // Written as a negated test so that NaN also ends up as one cell.
    if (!(fit >= 1)) return 1;
    // Capped before the cast, since converting a float too large for int is undefined.
    return fit > 1e6f ? 1000000 : static_cast<int>(fit);
}
} // namespace

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    // Bad components become 0 before the clamp, so what is stored is finite and not negative.
    // SetSpacing has no such lower limit: negative spacing overlaps cells.
    size = glm::max(Finite(size), glm::vec2(0.0f));
    if (size == cellSize_) return;
    cellSize_ = size;
    Canvas::MarkLayoutDirty();
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    spacing = Finite(spacing);
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Canvas::MarkLayoutDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
    if (corner == startCorner_) return;
    startCorner_ = corner;
    Canvas::MarkLayoutDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    if (axis == startAxis_) return;
    startAxis_ = axis;
    Canvas::MarkLayoutDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    if (constraint == constraint_) return;
    constraint_ = constraint;
    Canvas::MarkLayoutDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // Raised to 1 because the count is used as a divisor when lines are worked out.
    count = std::max(count, 1);
    if (count == constraintCount_) return;
    constraintCount_ = count;
    Canvas::MarkLayoutDirty();
}

LayoutSizes GridLayoutGroup::CalculateLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) {
    const int count = children.Count();
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, constraintCount_);
        } else {
            // Flexible grids prefer a roughly square shape: 5 children give ceil(2.24) = 3
            // columns. The minimum stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const float step = cellSize_.x + spacing_.x;
        const float padding = padding_.Horizontal();
        // Each column brings a spacing, so the one after the last column is taken off. The result
        // never drops below the padding, which matters for an empty flexible grid, where the
        // preferred column count is 0.
        return LayoutSizes{std::max(padding, padding + step * static_cast<float>(minColumns) - spacing_.x),
                           std::max(padding, padding + step * static_cast<float>(preferredColumns) - spacing_.x), -1};
    }
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Reads the width from rectSize even though this is the vertical pass, so rectSize.x must
        // already be final.
        const int columns = CellsThatFit(rectSize.x, padding_.Horizontal(), cellSize_.x, spacing_.x, count);
        minRows = CeilDiv(count, columns);
    }
    const float padding = padding_.Vertical();
    const float space =
        std::max(padding, padding + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y);
    // Minimum and preferred height are equal, as the row count is already decided by this point.
    return LayoutSizes{space, space, -1};
}

// Works out the whole arrangement without touching a child. For 7 children in 3 fixed columns with
// a horizontal start axis, cellsX and cellsY are both 3, giving 3 cells per line and 3 lines.
GridLayoutGroup::Lines GridLayoutGroup::Arrange(int count, glm::vec2 rectSize) const {
    Lines l;
    l.childCount = count;
    l.rectSize = rectSize;
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(rectSize.x, padding_.Horizontal(), cellSize_.x, spacing_.x, count);
        cellsY = CellsThatFit(rectSize.y, padding_.Vertical(), cellSize_.y, spacing_.y, count);
    }
    l.mainAxis = startAxis_ == Axis::Horizontal ? 0 : 1;
    const int along = l.mainAxis == 0 ? cellsX : cellsY;
    l.cellsPerLine = std::max(along, 1);
    l.lineCount = CeilDiv(count, l.cellsPerLine);
    // A grid with fewer children than cells counts only the used ones, so the block aligns by what
    // it shows: 2 children in a 5-column row use 2 cells.
    const int usedAlong = std::clamp(along, 1, std::max(count, 1));
    const int usedAcross = std::clamp(l.mainAxis == 0 ? cellsY : cellsX, 1, std::max(l.lineCount, 1));
    l.cellCount = l.mainAxis == 0 ? glm::ivec2(usedAlong, usedAcross) : glm::ivec2(usedAcross, usedAlong);
    // For 3 cells of 100 with spacing 10 this is 300 + 20 = 320.
    l.requiredSpace = glm::vec2(l.cellCount) * cellSize_ + glm::vec2(l.cellCount - 1) * spacing_;
    l.startOffset = {StartOffset(0, l.requiredSpace.x, rectSize), StartOffset(1, l.requiredSpace.y, rectSize)};
    const int corner = static_cast<int>(startCorner_);
    // Relies on the order of Corner: odd values are the right corners, and values 2 and 3 are the
    // lower ones.
    l.reversed[0] = corner % 2 == 1;
    l.reversed[1] = corner / 2 == 1;
    return l;
}

float GridLayoutGroup::LineStartOffset(const Lines& l, int, int cellsInLine) const {
    const int a = l.mainAxis;
    float offset = l.startOffset[a];
    // A reversed short line skips its empty cells to stay against the far side: 1 cell in a block
    // of 3 with step 110 moves by 220.
    if (l.reversed[a]) offset += static_cast<float>(l.cellCount[a] - cellsInLine) * (cellSize_[a] + spacing_[a]);
    return offset;
}

void GridLayoutGroup::SetLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) {
    const int count = children.Count();
    if (axis == 0) {
        // Sizes on the first pass; places need the height as well, on the second.
        for (int i = 0; i < count; ++i) SetChildAlongAxis(children.Rect(i), 0, 0.0f, cellSize_.x);
        return;
    }
    if (count == 0) return;
    const Lines l = Arrange(count, rectSize);
    const int main = l.mainAxis, cross = 1 - main;
    const glm::vec2 step = cellSize_ + spacing_;
    for (int line = 0; line < l.lineCount; ++line) {
        const int first = line * l.cellsPerLine;
        const int inLine = std::min(l.cellsPerLine, count - first);
        const float lineStart = LineStartOffset(l, line, inLine);
        const int crossIndex = l.reversed[cross] ? l.cellCount[cross] - 1 - line : line;
        const float crossPosition = l.startOffset[cross] + static_cast<float>(crossIndex) * step[cross];
        for (int s = 0; s < inLine; ++s) {
            // Reverses the order within the line, counting from inLine because lineStart already
            // skipped the empty cells.
            const int slot = l.reversed[main] ? inLine - 1 - s : s;
            glm::vec2 position(0.0f);
            position[main] = lineStart + static_cast<float>(slot) * step[main];
            position[cross] = crossPosition;
            UIRect* child = children.Rect(first + s);
            // Both axes are written here, replacing the zero x position that the first pass left.
            SetChildAlongAxis(child, 0, position.x, cellSize_.x);
            SetChildAlongAxis(child, 1, position.y, cellSize_.y);
        }
    }
}

void GridLayoutGroup::Serialize(FieldReader& r) {
    LayoutGroup::Serialize(r);
    r.Optional("cellSize", cellSize_)
        .Optional("spacing", spacing_)
        .Optional("startCorner", startCorner_)
        .Optional("startAxis", startAxis_)
        .Optional("constraint", constraint_)
        .Optional("constraintCount", constraintCount_);
    // Loading writes the fields directly, past the clamping in the setters, so the same lower
    // limits are checked here and reported as errors.
    if (cellSize_.x < 0 || cellSize_.y < 0) r.FailAt(r.ChildPath("cellSize"), "cell sizes cannot be negative");
    if (constraintCount_ < 1) r.FailAt(r.ChildPath("constraintCount"), "constraintCount must be at least 1");
}

} // namespace Platform::UI
