#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Platform::UI {

// Where content sits inside a box: rows top to bottom, columns left to right.
enum class Alignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Fraction of the free space put before the content on an axis (0 = x, 1 = y):
// left 0, centre 0.5, right 1; vertically measured from the top.
inline float AlignmentOnAxis(Alignment a, int axis) {
    const int v = static_cast<int>(a);
    return axis == 0 ? static_cast<float>(v % 3) * 0.5f : static_cast<float>(v / 3) * 0.5f;
}

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::Alignment> {
    static constexpr std::pair<const char*, UI::Alignment> values[] = {
        {"UpperLeft", UI::Alignment::UpperLeft},       {"UpperCenter", UI::Alignment::UpperCenter},
        {"UpperRight", UI::Alignment::UpperRight},     {"MiddleLeft", UI::Alignment::MiddleLeft},
        {"MiddleCenter", UI::Alignment::MiddleCenter}, {"MiddleRight", UI::Alignment::MiddleRight},
        {"LowerLeft", UI::Alignment::LowerLeft},       {"LowerCenter", UI::Alignment::LowerCenter},
        {"LowerRight", UI::Alignment::LowerRight}};
};
} // namespace Platform
