#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/UI/Text/TrueTypeTables.h"

struct stbtt_fontinfo;

namespace Platform::UI {

// A TrueType font. Sizes are em sizes (the font size of a label, in canvas units),
// and metrics scale linearly with them, so layout never depends on a window.
// Not thread-safe: lookups fill small caches.
class Font {
public:
    // "Fonts/DejaVuSans" is assets/Fonts/DejaVuSans.ttf. Cached until ClearCache.
    // A missing or broken file throws AssetError naming it.
    static std::shared_ptr<const Font> Load(std::string_view name);
    // A font from bytes already in memory; label names it in errors.
    static std::shared_ptr<const Font> FromBytes(std::vector<uint8_t> bytes, std::string label);
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // "assets/Fonts/DejaVuSans.ttf"
    const std::string& Label() const { return label_; }
    // Unique for the life of the process; atlases key glyphs by it.
    uint32_t Id() const { return id_; }
    int UnitsPerEm() const { return tables_.UnitsPerEm(); }
    uint32_t GlyphCount() const { return tables_.GlyphCount(); }

    // At an em size. Descent is negative (below the baseline).
    float Ascent(float size) const { return static_cast<float>(tables_.Ascent()) * Scale(size); }
    float Descent(float size) const { return static_cast<float>(tables_.Descent()) * Scale(size); }
    float LineGap(float size) const { return static_cast<float>(tables_.LineGap()) * Scale(size); }
    // Baseline to baseline.
    float LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }

    bool HasGlyph(char32_t codePoint) const { return tables_.GlyphIndex(codePoint) != 0; }
    // The glyph drawn for a character: a missing one falls back to U+FFFD, then '?'.
    uint32_t GlyphFor(char32_t codePoint) const;
    float Advance(char32_t codePoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    // Font units.
    int GlyphAdvance(uint32_t glyph) const { return tables_.Advance(glyph); }
    int GlyphKerning(uint32_t left, uint32_t right) const;

    // A glyph's signed distance field at a pixel size: the box it covers (pixels,
    // y down, from the pen on the baseline) including spread pixels of margin.
    struct FieldBox {
        int left = 0, top = 0, width = 0, height = 0;
    };
    // False for blank glyphs, and for glyphs whose outline is damaged.
    bool DistanceFieldBox(uint32_t glyph, float pixelSize, int spread, FieldBox& box) const;
    // Writes the field into a box-sized area of dst (row stride in bytes): 128 on the
    // outline, rising inside, 0 at spread pixels outside.
    bool RenderDistanceField(uint32_t glyph, float pixelSize, int spread, uint8_t* dst, size_t stride) const;

private:
    Font(std::vector<uint8_t> bytes, std::string label);
    float Scale(float size) const { return size / static_cast<float>(tables_.UnitsPerEm()); }

    std::string label_;
    uint32_t id_;
    std::vector<uint8_t> bytes_;
    TrueTypeTables tables_;
    std::unique_ptr<stbtt_fontinfo> info_;
    uint32_t replacement_ = 0;
    // Glyphs of the commonest characters, found once: the character map is a binary search.
    static constexpr char32_t CachedCharacters = 0x2200;
    static constexpr uint16_t NotLookedUp = 0xFFFF; // no font has this many glyphs
    mutable std::vector<uint16_t> glyphs_;
    mutable std::unordered_map<uint32_t, int16_t> kerning_;
};

} // namespace Platform::UI
