#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace Platform::UI {

// Axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    Rect() = default;
    Rect(glm::vec2 minCorner, glm::vec2 extent) : min(minCorner), size(extent) {}
    Rect(float x, float y, float width, float height) : min(x, y), size(width, height) {}
    static Rect FromMinMax(glm::vec2 a, glm::vec2 b) { return Rect(a, b - a); }

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }

    // Edges count as inside; a rectangle with a negative or zero extent holds nothing.
    bool Contains(glm::vec2 p) const {
        return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
               p.y <= min.y + size.y;
    }
    bool Overlaps(const Rect& o) const {
        return min.x < o.min.x + o.size.x && o.min.x < min.x + size.x && min.y < o.min.y + o.size.y &&
               o.min.y < min.y + size.y;
    }
    // Empty (zero size at the overlap's corner) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(min, o.min);
        const glm::vec2 hi = glm::min(Max(), o.Max());
        return Rect(lo, glm::max(hi - lo, glm::vec2(0.0f)));
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Platform::UI
