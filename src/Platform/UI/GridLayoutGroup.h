#pragma once

#include <utility>

#include <glm/glm.hpp>

#include "Platform/FieldReader.h"
#include "Platform/UI/LayoutGroup.h"

namespace Platform::UI {

// Children in cells of one size, filled from a start corner along a start axis in
// lines (rows when the start axis is horizontal, columns otherwise). The block of
// cells sits inside the padding by the child alignment. How far each line is
// shifted along its axis is LineStartOffset, which derived grids may change.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // How the cells of one layout are arranged.
    struct Lines {
        int mainAxis = 0;     // 0: lines are rows, 1: lines are columns
        int cellsPerLine = 1; // cells in a full line
        int lineCount = 0;
        int childCount = 0;
        glm::ivec2 cellCount{0}; // cells used across x and down y
        glm::vec2 requiredSpace{0.0f};
        glm::vec2 startOffset{0.0f};       // inset of the block from the left and top edges
        bool reversed[2] = {false, false}; // the start corner is on the right / bottom
        glm::vec2 rectSize{0.0f};
    };

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing);
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis);
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint);
    int ConstraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count);

    LayoutSizes CalculateLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) override;
    void SetLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) override;
    void Serialize(FieldReader& reader) override;

protected:
    // Inset along the line's axis, from the left (rows) or top (columns) edge, of the
    // line's first cell on that side. The cells of the line follow it, one cell size
    // plus spacing apart. By default every line lines up with a full line, so a
    // short last line keeps to the start corner.
    virtual float LineStartOffset(const Lines& lines, int line, int cellsInLine) const;

    // Derived grids keep these settings.
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;

private:
    Lines Arrange(int count, glm::vec2 rectSize) const;
};

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::GridLayoutGroup::Corner> {
    static constexpr std::pair<const char*, UI::GridLayoutGroup::Corner> values[] = {
        {"UpperLeft", UI::GridLayoutGroup::Corner::UpperLeft},
        {"UpperRight", UI::GridLayoutGroup::Corner::UpperRight},
        {"LowerLeft", UI::GridLayoutGroup::Corner::LowerLeft},
        {"LowerRight", UI::GridLayoutGroup::Corner::LowerRight}};
};
template <>
struct EnumNames<UI::GridLayoutGroup::Axis> {
    static constexpr std::pair<const char*, UI::GridLayoutGroup::Axis> values[] = {
        {"Horizontal", UI::GridLayoutGroup::Axis::Horizontal}, {"Vertical", UI::GridLayoutGroup::Axis::Vertical}};
};
template <>
struct EnumNames<UI::GridLayoutGroup::Constraint> {
    static constexpr std::pair<const char*, UI::GridLayoutGroup::Constraint> values[] = {
        {"Flexible", UI::GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", UI::GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", UI::GridLayoutGroup::Constraint::FixedRowCount}};
};
} // namespace Platform
