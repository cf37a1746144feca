#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Platform::UI {

// Checked reading of a TrueType file. stb_truetype trusts its input, so every
// structure it walks is checked here before it is handed over, and the lookups run
// for every character (character map, kerning) are done here, inside bounds.
class TrueTypeTables {
public:
    // Empty when the file is usable, otherwise what is wrong with it. data must
    // outlive this object.
    std::string Open(std::span<const uint8_t> data);

    uint32_t GlyphCount() const { return glyphCount_; }
    int UnitsPerEm() const { return unitsPerEm_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; } // negative: below the baseline
    int LineGap() const { return lineGap_; }

    // 0 (the font's "missing" glyph) when the character is not mapped.
    uint32_t GlyphIndex(char32_t codePoint) const;
    // In font units.
    int Advance(uint32_t glyph) const;
    // In font units: the GPOS 'kern' feature when the font has one, else the kern table.
    int Kerning(uint32_t left, uint32_t right) const;
    // The outline (and every component of a compound glyph) is well formed, so
    // stb_truetype may read it.
    bool OutlineIsSound(uint32_t glyph) const;

private:
    struct View {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        bool Has(size_t at, size_t length) const { return at <= size && length <= size - at; }
        uint16_t U16(size_t at) const {
            return Has(at, 2) ? static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]) : uint16_t{0};
        }
        int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
        uint32_t U32(size_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
    };
    struct Table {
        size_t offset = 0, length = 0;
        bool Present() const { return length > 0; }
    };

    std::string ReadDirectory();
    std::string ReadMetrics();
    std::string ReadGlyphLocations();
    std::string ReadCharacterMap();
    void ReadKernTable();
    void ReadGposKerning();

    bool GlyphSpan(uint32_t glyph, size_t& start, size_t& end) const;
    bool CheckOutline(uint32_t glyph, int depth) const;
    bool CheckSimpleOutline(size_t start, size_t length, int contours) const;
    bool PairAdjustment(size_t subtable, uint32_t left, uint32_t right, int& value) const;
    int CoverageIndex(size_t at, uint32_t glyph) const;
    int GlyphClass(size_t at, uint32_t glyph) const;

    View file_;
    Table head_, hhea_, maxp_, hmtx_, loca_, glyf_, cmap_, kern_, gpos_;
    uint32_t glyphCount_ = 0, horizontalMetrics_ = 0;
    int unitsPerEm_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool longOffsets_ = false;

    size_t charMap_ = 0; // absolute offset of the chosen subtable
    uint16_t charMapFormat_ = 0;
    size_t charMapLength_ = 0;

    size_t kernPairs_ = 0; // absolute offset of the first pair of the kern table
    uint32_t kernPairCount_ = 0;

    // Pair-adjustment subtables of the GPOS 'kern' lookups (offsets inside GPOS),
    // and where each lookup's subtables end.
    std::vector<uint32_t> pairSubtables_;
    std::vector<uint32_t> lookupEnds_;

    enum class OutlineState : uint8_t { Unknown, Checking, Sound, Broken };
    mutable std::vector<OutlineState> outlines_;
};

} // namespace Platform::UI
