#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/FieldReader.h"

namespace Vorad {

// One column of a Matrix: its cells from row 0 down.
template <class T>
struct MatrixColumn {
    std::vector<T> cells;

    int Size() const { return static_cast<int>(cells.size()); }
    // Appends default cells or drops cells from the end; below 0 empties it.
    void Resize(int size) { cells.resize(size > 0 ? static_cast<size_t>(size) : 0); }

    // Checked: an index outside the column throws std::out_of_range naming it.
    typename std::vector<T>::reference operator[](int index) { return cells[Checked(index)]; }
    typename std::vector<T>::const_reference operator[](int index) const { return cells[Checked(index)]; }

    void Serialize(Platform::FieldReader& r) { r("cells", cells); }
    friend bool operator==(const MatrixColumn&, const MatrixColumn&) = default;

private:
    size_t Checked(int index) const {
        if (index < 0 || index >= Size())
            throw std::out_of_range("matrix row " + std::to_string(index) + " outside a column of " +
                                    std::to_string(Size()) + " cells");
        return static_cast<size_t>(index);
    }
};

} // namespace Vorad
