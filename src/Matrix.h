#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatrixColumn.h"
#include "MatrixElement.h"
#include "Platform/FieldReader.h"

namespace Vorad {

// A grid stored column by column, authored in assets as
// {"columns": [{"cells": [...]}, ...]}; cell y of column x is (x, y).
template <class T>
struct Matrix {
    std::vector<MatrixColumn<T>> columns;

    int Width() const { return static_cast<int>(columns.size()); }
    // Cells of the first column; 0 without columns.
    int Height() const { return columns.empty() ? 0 : columns.front().Size(); }

    // Appends or drops columns at the end until there are `width`, then gives
    // every column `height` cells (default cells appended, extra ones dropped
    // from the end). Negative sizes count as 0.
    void Resize(int width, int height) {
        columns.resize(width > 0 ? static_cast<size_t>(width) : 0);
        for (auto& column : columns) column.Resize(height);
    }

    // Checked: a cell outside the matrix throws std::out_of_range naming it.
    typename std::vector<T>::reference At(int x, int y) { return Column(x)[y]; }
    typename std::vector<T>::const_reference At(int x, int y) const { return Column(x)[y]; }
    typename std::vector<T>::reference operator()(int x, int y) { return At(x, y); }
    typename std::vector<T>::const_reference operator()(int x, int y) const { return At(x, y); }

    // Enumerates row by row (y outer, x inner, both ascending). Cells missing
    // from a short column are skipped.
    class Iterator {
    public:
        using value_type = MatrixElement<T>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const Matrix* matrix, int x, int y) : matrix_(matrix), x_(x), y_(y) { SkipMissing(); }

        MatrixElement<T> operator*() const {
            return MatrixElement<T>{matrix_->columns[static_cast<size_t>(x_)].cells[static_cast<size_t>(y_)], x_, y_};
        }
        Iterator& operator++() {
            Step();
            SkipMissing();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.x_ == b.x_ && a.y_ == b.y_; }

    private:
        void Step() {
            if (++x_ >= matrix_->Width()) {
                x_ = 0;
                ++y_;
            }
        }
        void SkipMissing() {
            while (y_ < matrix_->Height() && y_ >= matrix_->columns[static_cast<size_t>(x_)].Size()) Step();
            if (y_ >= matrix_->Height()) {
                x_ = 0;
                y_ = matrix_->Height();
            }
        }

        const Matrix* matrix_ = nullptr;
        int x_ = 0;
        int y_ = 0;
    };

    Iterator begin() const { return Iterator(this, 0, 0); }
    Iterator end() const { return Iterator(this, 0, Height()); }

    void Serialize(Platform::FieldReader& r) {
        r("columns", columns);
        // A ragged grid is an authoring mistake; Resize never makes one.
        for (size_t i = 1; i < columns.size(); ++i)
            if (columns[i].Size() != Height())
                r.FailAt(r.ChildPath("columns") + "/" + std::to_string(i) + "/cells",
                         "column has " + std::to_string(columns[i].Size()) + " cells, the first has " +
                             std::to_string(Height()));
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;

private:
    MatrixColumn<T>& Column(int x) { return columns[CheckedColumn(x)]; }
    const MatrixColumn<T>& Column(int x) const { return columns[CheckedColumn(x)]; }
    size_t CheckedColumn(int x) const {
        if (x < 0 || x >= Width())
            throw std::out_of_range("matrix column " + std::to_string(x) + " outside a width of " +
                                    std::to_string(Width()));
        return static_cast<size_t>(x);
    }
};

} // namespace Vorad
