#pragma once

namespace Vorad {

// One cell of a Matrix as enumerated: a copy of its value and where it sits.
template <class T>
struct MatrixElement {
    T value;
    int x = 0; // column
    int y = 0; // row
};

} // namespace Vorad
