#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Platform::UI {

// Packs rectangles into a fixed area along horizontal shelves. Glyphs of one font
// at one size have similar heights, which is what shelves suit; shelf heights are
// rounded up so that near-equal glyphs share one.
class ShelfPacker {
public:
    ShelfPacker(int width, int height, int gutter = 1);

    // Top-left corner of a free w x h area, or nothing when it does not fit.
    std::optional<glm::ivec2> Insert(int w, int h);
    void Reset();
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Shelf {
        int y, height, x;
    };
    int width_, height_, gutter_;
    int nextY_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace Platform::UI
