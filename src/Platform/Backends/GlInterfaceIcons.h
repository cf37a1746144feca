#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Platform::UI {
class Font;
}

namespace Platform {

// How the interface batch draws one sprite name.
struct InterfaceSprite {
    enum class Kind : uint8_t {
        Bitmap, // a cell of the icon atlas, tinted by the image colour
        Shape   // a rounded rectangle drawn by the shader at any size
    };
    Kind kind = Kind::Bitmap;
    // Bitmap: the cell in texture coordinates (v = 0 is the atlas' top row).
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    // Shape: corner radius in canvas units, negative for half the short side (pills
    // and circles); a positive border draws only a ring of that width.
    float radius = 0.0f;
    float border = 0.0f;
    // Shape: how much lighter the top is than the bottom, for buttons.
    float shade = 0.0f;
};

// The interface's sprites: procedural icons painted once at start-up into one RGBA
// atlas (premultiplied alpha, top row first), plus shape sprites that need no pixels.
// No GL here, so the pictures can be checked headless.
class GlInterfaceIcons {
public:
    static constexpr int CellSize = 128;
    static constexpr int Columns = 8;

    // Paints every icon; numerals come from the font when one is given.
    void Build(const UI::Font* numerals);

    // Null for a name no sprite has.
    const InterfaceSprite* Find(std::string_view name) const;
    std::span<const std::string> Names() const { return names_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const uint8_t> Pixels() const { return pixels_; }
    // Premultiplied RGBA of one atlas pixel (tests look at the pictures).
    glm::u8vec4 PixelAt(int x, int y) const;

private:
    struct Entry {
        std::string name;
        InterfaceSprite sprite;
    };
    void AddShape(std::string name, float radius, float border, float shade);

    std::vector<Entry> entries_; // sorted by name once built
    std::vector<std::string> names_;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

} // namespace Platform
