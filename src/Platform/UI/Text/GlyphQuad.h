#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "Platform/Color.h"

namespace Platform::UI {

// One glyph to draw: a quad in box-local canvas units (origin at the box's top-left,
// y down) textured from a FontAtlas page.
struct GlyphQuad {
    glm::vec2 min{0}, max{0};
    glm::vec2 uvMin{0}, uvMax{0};
    uint32_t page = 0;
    Color color;
    uint32_t source = 0; // byte offset in the text of the character drawn
};

} // namespace Platform::UI
