#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Color.h"
#include "Platform/UI/Rect.h"

namespace Platform {
class RenderTexture;
}

namespace Platform::UI {

class Font;

struct UIVertex {
    glm::vec2 position{0.0f}; // canvas units, origin lower left, y up
    glm::vec2 uv{0.0f};       // 0..1 over the sprite, or the glyph's place on its atlas page
    Color color;              // straight alpha, the group alpha already applied
};

enum class UIDrawKind : uint8_t {
    Quad,  // four vertices, two triangles
    Fan,   // a radial fill: the centre, then the rim in order
    Glyphs // quads of a text run, textured from a font atlas page
};

// One graphic's geometry in a draw list: a run of vertices and triangle indices.
// Consecutive commands with the same sprite, texture, page, grey flag and clip can
// be drawn as one batch.
struct UIDrawCommand {
    UIDrawKind kind = UIDrawKind::Quad;
    int sprite = -1; // index of the sprite name; -1 draws plain colour
    // A run-time texture (RawImage) sampled instead of a sprite; kept alive until
    // the list is cleared, uvs from its lower left.
    std::shared_ptr<const RenderTexture> texture;
    const Font* font = nullptr; // glyph runs: their glyphs are in FontAtlas::Shared() under this font
    int atlasPage = -1;         // glyph runs: page of that atlas
    bool greyed = false;        // draw desaturated
    bool clipped = false;       // only the part inside clip is visible
    Rect clip;                  // canvas units
    Rect bounds;                // of the vertices, canvas units
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0; // indices point into the whole vertex array
    uint64_t source = 0;                     // instance id of the graphic that made it
};

// What a canvas draws in one frame, in order, in canvas space. Built headless too,
// so tests read exactly what a renderer would draw. Storage is reused frame to frame.
class UIDrawList {
public:
    void Clear(glm::vec2 canvasSize, float scaleFactor);

    glm::vec2 CanvasSize() const { return canvasSize_; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }
    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<UIDrawCommand>& Commands() const { return commands_; }
    int SpriteCount() const { return static_cast<int>(spriteCount_); }
    std::string_view SpriteName(int sprite) const;

    std::span<const UIVertex> VerticesOf(const UIDrawCommand& command) const;
    std::span<const uint32_t> IndicesOf(const UIDrawCommand& command) const;
    // The first command made by the graphic with this instance id.
    const UIDrawCommand* FindBySource(uint64_t source) const;

    // Building: a command, then its vertices and triangles; EndCommand settles its
    // counts and bounds. The reference holds until the next BeginCommand.
    UIDrawCommand& BeginCommand(UIDrawKind kind, std::string_view sprite, uint64_t source);
    uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in order around the quad; two triangles.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], Color color);
    // Drops the open command if it got no triangles.
    void EndCommand();

private:
    int InternSprite(std::string_view name);

    glm::vec2 canvasSize_{0.0f};
    float scaleFactor_ = 1.0f;
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIDrawCommand> commands_;
    std::vector<std::string> sprites_;
    size_t spriteCount_ = 0;
    bool open_ = false;
    // Bounds of the open command's vertices so far.
    glm::vec2 lo_{0.0f}, hi_{0.0f};
};

} // namespace Platform::UI
