/*
 * Collects a frame's geometry in shared vertex and index arrays, with commands that each cover one
 * contiguous run of both. BeginCommand records where the runs start, the Add methods append and
 * widen the bounds, and EndCommand turns the array ends into counts. Only the last command can be
 * open, so beginning another closes it; the final one needs its own EndCommand. Sprite names are
 * stored once per frame and commands refer to them by index.
 */
#include "Platform/UI/UIDrawList.h"

#include <iterator>
#include <limits>

namespace Platform::UI {

void UIDrawList::Clear(glm::vec2 canvasSize, float scaleFactor) {
    canvasSize_ = canvasSize;
    scaleFactor_ = scaleFactor;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    // The strings keep their storage for the next frame's names.
    spriteCount_ = 0;
    // With commands_ empty, a set flag would make the next EndCommand call back() on an empty
    // vector.
    open_ = false;
}

std::string_view UIDrawList::SpriteName(int sprite) const {
    // Checked against spriteCount_, not sprites_.size(): slots beyond the count still hold names
    // from earlier frames.
    if (sprite < 0 || static_cast<size_t>(sprite) >= spriteCount_) return {};
    return sprites_[static_cast<size_t>(sprite)];
}

std::span<const UIVertex> UIDrawList::VerticesOf(const UIDrawCommand& c) const {
    // An open command still has a count of 0, so its span is empty until EndCommand.
    if (c.firstVertex + c.vertexCount > vertices_.size()) return {};
    return std::span<const UIVertex>(vertices_).subspan(c.firstVertex, c.vertexCount);
}

std::span<const uint32_t> UIDrawList::IndicesOf(const UIDrawCommand& c) const {
    if (c.firstIndex + c.indexCount > indices_.size()) return {};
    return std::span<const uint32_t>(indices_).subspan(c.firstIndex, c.indexCount);
}

// The pointer refers into commands_, so adding a command or clearing the list can invalidate it.
const UIDrawCommand* UIDrawList::FindBySource(uint64_t source) const {
    for (const auto& c : commands_)
        if (c.source == source) return &c;
    return nullptr;
}

int UIDrawList::InternSprite(std::string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < spriteCount_; ++i)
        if (sprites_[i] == name) return static_cast<int>(i);
    // A string is added only when every slot is in use. After a frame with three names, the next
    // frame's first name overwrites slot 0.
    if (spriteCount_ == sprites_.size()) sprites_.emplace_back();
    sprites_[spriteCount_].assign(name);
    return static_cast<int>(spriteCount_++);
}

UIDrawCommand& UIDrawList::BeginCommand(UIDrawKind kind, std::string_view sprite, uint64_t source) {
    // Must run before the starts are read below, since it may drop the previous command's
    // vertices.
    EndCommand();
    UIDrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.sprite = InternSprite(sprite);
    c.source = source;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    // Inverted extremes, so the first vertex sets both corners.
    lo_ = glm::vec2(std::numeric_limits<float>::max());
    hi_ = glm::vec2(std::numeric_limits<float>::lowest());
    open_ = true;
    return c;
}

uint32_t UIDrawList::AddVertex(glm::vec2 position, glm::vec2 uv, Color color) {
    const auto index = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back(UIVertex{position, uv, color});
    lo_ = glm::min(lo_, position);
    hi_ = glm::max(hi_, position);
    return index;
}

void UIDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const uint32_t triangle[3] = {a, b, c};
    indices_.insert(indices_.end(), std::begin(triangle), std::end(triangle));
}

void UIDrawList::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], Color color) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    const UIVertex quad[4] = {{corners[0], uvs[0], color},
                              {corners[1], uvs[1], color},
                              {corners[2], uvs[2], color},
                              {corners[3], uvs[3], color}};
    vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
    lo_ = glm::min(glm::min(lo_, glm::min(corners[0], corners[1])), glm::min(corners[2], corners[3]));
    hi_ = glm::max(glm::max(hi_, glm::max(corners[0], corners[1])), glm::max(corners[2], corners[3]));
    // Both triangles share the diagonal from corner 0 to corner 2. With first = 8 they are 8, 9,
    // 10 and 8, 10, 11.
    const uint32_t triangles[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
    indices_.insert(indices_.end(), std::begin(triangles), std::end(triangles));
}

void UIDrawList::EndCommand() {
    if (!open_) return;
    open_ = false;
    UIDrawCommand& c = commands_.back();
    c.vertexCount = static_cast<uint32_t>(vertices_.size()) - c.firstVertex;
    c.indexCount = static_cast<uint32_t>(indices_.size()) - c.firstIndex;
    // Cutting back to the starts removes just this command's data, because it is the last one. The
    // reference from BeginCommand is dead after the pop.
    if (c.indexCount == 0) {
        vertices_.resize(c.firstVertex);
        indices_.resize(c.firstIndex);
        commands_.pop_back();
        return;
    }
    c.bounds = Rect::FromMinMax(lo_, hi_);
}

} // namespace Platform::UI
