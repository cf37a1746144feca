#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/UI/Text/ShelfPacker.h"

namespace Platform::UI {

class Font;

// Glyphs as signed distance fields, rendered on first use into single-channel pages.
// Every glyph is rendered once, at the base size; any other size scales the quad, and
// the distance field keeps edges sharp whether the text is drawn smaller, larger, or
// scaled by a tween. The renderer draws coverage as
//     smoothstep(0.5 - w, 0.5 + w, texel), w ~ fwidth(texel),
// where 0.5 is the outline and Spread() base pixels of distance span 0.5 of the range.
class FontAtlas {
public:
    struct Settings {
        int pageSize = 1024;
        float baseSize = 48; // em size in pixels at which glyphs are rendered
        int spread = 6;      // pixels of distance on each side of the outline
        int maxPages = 16;
    };

    struct Glyph {
        uint32_t page = 0;
        glm::vec2 offset{0}; // top-left of the quad from the pen on the baseline, base pixels, y down
        glm::vec2 size{0};   // base pixels; zero for a blank glyph
        glm::vec2 uvMin{0}, uvMax{0};
        bool Blank() const { return size.x <= 0; }
    };

    class Page {
    public:
        explicit Page(int size)
            : packer_(size, size), pixels_(static_cast<size_t>(size) * static_cast<size_t>(size), 0) {}
        int Width() const { return packer_.Width(); }
        int Height() const { return packer_.Height(); }
        // Row-major, one byte a pixel, top row first.
        std::span<const uint8_t> Pixels() const { return pixels_; }
        // Rises whenever the pixels change: re-upload when it differs from the copy's.
        uint64_t Version() const { return version_; }

    private:
        friend class FontAtlas;
        ShelfPacker packer_;
        std::vector<uint8_t> pixels_;
        uint64_t version_ = 0;
    };

    FontAtlas() : FontAtlas(Settings{}) {}
    explicit FontAtlas(const Settings& settings);

    // The atlas the interface draws text from.
    static FontAtlas& Shared();

    // Renders the glyph if it is new. A glyph that cannot be stored is blank.
    Glyph Get(const Font& font, uint32_t glyph);
    // Renders ahead the glyphs of a text (a loading screen can spare the time).
    void Prewarm(const Font& font, std::string_view utf8);

    const Settings& GetSettings() const { return settings_; }
    float BaseSize() const { return settings_.baseSize; }
    int Spread() const { return settings_.spread; }
    size_t PageCount() const { return pages_.size(); }
    const Page& GetPage(size_t index) const { return *pages_.at(index); }
    size_t GlyphCount() const { return glyphs_.size(); }

    // Forgets every glyph and page. Generation rises, so holders of laid-out text
    // know their atlas coordinates are stale.
    void Clear();
    uint64_t Generation() const { return generation_; }

private:
    Glyph Render(const Font& font, uint32_t glyph);

    Settings settings_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    uint64_t generation_ = 0;
    bool warnedFull_ = false;
};

} // namespace Platform::UI
