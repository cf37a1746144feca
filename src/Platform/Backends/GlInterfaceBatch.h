#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Platform::UI {
class UIDrawList;
}

namespace Platform {

class GlInterfaceIcons;
class RenderTexture;
struct InterfaceSprite;

// What the interface shader does with a vertex.
enum class GlInterfaceMode : uint8_t {
    Solid = 0,  // the vertex colour
    Bitmap = 1, // an icon atlas texel (premultiplied) tinted by the colour
    Shape = 2,  // a rounded rectangle or ring, antialiased in the shader
    Glyph = 3,  // a distance-field glyph from a font atlas page
    Texture = 4 // a texture of its own (an off-screen render), tinted
};

// One vertex as the GPU reads it. Positions and clip rectangles are in drawable
// pixels, origin lower left.
struct GlInterfaceVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};    // texture coordinates of the mode's texture
    glm::vec2 local{0.0f}; // 0..1 over the whole sprite rectangle, for shapes
    glm::u8vec4 color{255};
    glm::vec4 clip{0.0f};  // min x, min y, max x, max y
    glm::vec4 shape{0.0f}; // sprite rectangle width and height, corner radius, ring width (pixels)
    glm::vec4 mode{0.0f};  // mode, greyed (0/1), top shade, unused
};

// A run of triangles drawn with one call: all share the glyph page or own texture.
struct GlInterfaceDraw {
    int fontPage = -1;    // -1: no glyphs in the run
    uint32_t texture = 0; // GL name of a Texture-mode run; 0 for none
    uint32_t firstIndex = 0, indexCount = 0;
};

// Turns the canvases' draw lists into one vertex stream and as few draws as the
// textures allow. No GL here; storage is kept from frame to frame.
class GlInterfaceBatch {
public:
    void Begin(glm::ivec2 drawableSize);
    // Appends a canvas' list; canvases go bottom first.
    void Add(const UI::UIDrawList& list, const GlInterfaceIcons& icons);

    const std::vector<GlInterfaceVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<GlInterfaceDraw>& Draws() const { return draws_; }
    // Sprite names asked for that no sprite has (drawn as plain colour), once each.
    const std::vector<std::string>& MissingSprites() const { return missing_; }

    // The GL texture behind an off-screen image (a RawImage's), zero while the
    // renderer that draws into it has made none; such images are skipped.
    using TextureLookup = std::function<uint32_t(const RenderTexture&)>;
    void SetTextureLookup(TextureLookup lookup) { textureLookup_ = std::move(lookup); }

private:
    GlInterfaceDraw& DrawFor(int fontPage, uint32_t texture);

    glm::ivec2 size_{0};
    std::vector<GlInterfaceVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<GlInterfaceDraw> draws_;
    std::vector<std::string> missing_;
    std::vector<const InterfaceSprite*> sprites_; // of the list being added, by sprite index
    TextureLookup textureLookup_;
};

} // namespace Platform
