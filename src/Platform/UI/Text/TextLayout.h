#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/UI/Text/GlyphQuad.h"
#include "Platform/UI/Text/RichTextSpan.h"
#include "Platform/UI/Text/TextLine.h"
#include "Platform/UI/Text/TextSettings.h"

namespace Platform::UI {

class Font;
class FontAtlas;

// Lays text out in a box from the font's own metrics, so the result is the same with
// or without a window. Positions are box-local canvas units: origin at the box's
// top-left, y down. One instance per label: its buffers are reused, so laying out
// again allocates nothing once they have grown.
class TextLayout {
public:
    struct Caret {
        glm::vec2 top{0}; // top of the caret line
        float height = 0;
    };

    // The result stays until the next call. Glyphs new to the atlas are rendered.
    void Layout(std::string_view text, const Font& font, const TextSettings& settings, glm::vec2 boxSize,
                FontAtlas& atlas);
    // Lines, sizes and carets as Layout gives them, without quads or an atlas.
    void Measure(std::string_view text, const Font& font, const TextSettings& settings, glm::vec2 boxSize);

    std::span<const GlyphQuad> Quads() const { return quads_; }
    // The lines shown (after truncation).
    std::span<const TextLine> Lines() const { return lines_; }
    size_t LineCount() const { return lines_.size(); }
    // Lines below the box were left out.
    bool Truncated() const { return truncated_; }
    // Widest line by the height of the lines shown.
    glm::vec2 Size() const { return size_; }
    // The size used, after best fit.
    float FontSize() const { return fontSize_; }
    // Width with no wrapping, and height wrapped at the box width, both at the
    // settings' font size: what a layout group asks of a label.
    float PreferredWidth() const { return preferred_.x; }
    float PreferredHeight() const { return preferred_.y; }

    // Where a caret goes before the character at a byte offset of the text (or
    // after the last one shown, for offsets past it).
    Caret CaretAt(size_t sourceByte) const;

private:
    enum class Kind : uint8_t { Glyph, Space, Newline, Invisible };
    struct Char {
        uint32_t glyph = 0;
        uint32_t source = 0;
        uint32_t line = 0; // index of the line shown on, or NotShown
        uint8_t bytes = 0;
        Kind kind = Kind::Glyph;
        float advance = 0; // em units, size tags applied
        float kern = 0;    // em units, with the character before
        float scale = 1;
        float x = 0; // pen position after layout
        Color color;
    };
    // A line in em units, before alignment.
    struct Break {
        uint32_t begin, end, next; // content is [begin, end); the next line starts at next
        float width, scale;
    };
    static constexpr uint32_t NotShown = UINT32_MAX;

    void Run(std::string_view text, const Font& font, const TextSettings& settings, glm::vec2 boxSize,
             FontAtlas* atlas);
    void BuildChars(std::string_view text, const Font& font, const TextSettings& settings);
    // False when a word had to be broken to keep within limit.
    bool BreakLines(float limit, std::vector<Break>& out) const;
    float LineScale(uint32_t begin, uint32_t next) const;
    float HeightOf(std::span<const Break> lines, size_t count) const;
    static float WidestOf(std::span<const Break> lines);

    std::vector<RichTextSpan> spans_;
    std::vector<Char> chars_;
    std::vector<Break> breaks_, trial_;
    std::vector<GlyphQuad> quads_;
    std::vector<TextLine> lines_;
    std::vector<float> lineEnds_; // pen position after each line shown

    float ascent_ = 0, lineHeight_ = 0, spacing_ = 1; // em units
    float fontSize_ = 0;
    glm::vec2 size_{0}, preferred_{0};
    bool truncated_ = false;
    Caret emptyCaret_;
};

} // namespace Platform::UI
