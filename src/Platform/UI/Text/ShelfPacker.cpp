/*
 * Places rectangles left to right on shelves stacked from the top. Insert takes the tightest shelf
 * with room, or else opens a new one at nextY_; space is given back only by Reset.
 */
#include "Platform/UI/Text/ShelfPacker.h"

namespace Platform::UI {

namespace {
constexpr int ShelfStep = 8;
}

ShelfPacker::ShelfPacker(int width, int height, int gutter) : width_(width), height_(height), gutter_(gutter) {}

std::optional<glm::ivec2> ShelfPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    const int needW = w + gutter_, needH = h + gutter_;
    // The lowest shelf that takes it wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // Compares w without the gutter, since the last rectangle of a shelf may touch the right
        // edge.
        if (shelf.height < needH || shelf.x + w > width_) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        // A height of 40 with gutter 1 needs 41 and gets a shelf of 48.
        int shelfH = (needH + ShelfStep - 1) / ShelfStep * ShelfStep;
        // The bottom gutter may hang over the edge, as nothing lies below it.
        if (nextY_ + shelfH > height_ + gutter_) shelfH = needH; // the last rows of the page
        if (nextY_ + shelfH > height_ + gutter_) return std::nullopt;
        shelves_.push_back({nextY_, shelfH, 0});
        nextY_ += shelfH;
        best = &shelves_.back();
    }
    const glm::ivec2 at{best->x, best->y};
    best->x += needW;
    return at;
}

void ShelfPacker::Reset() {
    shelves_.clear();
    nextY_ = 0;
}

} // namespace Platform::UI
