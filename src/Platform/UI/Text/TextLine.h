#pragma once

#include <cstdint>

namespace Platform::UI {

// One laid-out line, in box-local canvas units (y down).
struct TextLine {
    float x = 0; // left edge of the line after alignment
    float top = 0;
    float baseline = 0;
    float width = 0;  // trailing spaces left out
    float height = 0; // ascent to descent (and line gap) at the line's largest size
    uint32_t firstQuad = 0, quadCount = 0;
    uint32_t sourceBegin = 0, sourceEnd = 0; // byte range of the text shown on the line
};

} // namespace Platform::UI
