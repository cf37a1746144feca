/*
 * Turns text into positioned lines, glyph quads and caret positions. Run does the work for both
 * Layout and Measure: BuildChars makes one record per character in em units, BreakLines cuts the
 * records into lines for a width, and the last loop scales and places them. Because the records do
 * not depend on the font size, best fit can try many sizes by dividing the box by the size instead
 * of measuring the text again. CaretAt reads the records left by the latest run.
 */
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/FontAtlas.h"
#include "Platform/UI/Text/Utf8.h"

namespace Platform::UI {

namespace {

// An infinite limit lets BreakLines break at newlines alone.
constexpr float Unlimited = std::numeric_limits<float>::infinity();
constexpr float MaxFontSize = 4096;

// Widths are summed in em units and compared with box / size; the slack absorbs the
// rounding of that division, so text laid out in a box of its own preferred width
// stays on one line.
bool Within(float width, float limit) { return width <= limit + 1e-5f * std::max(1.0f, limit); }

// Replaces NaN and infinities, which would otherwise spread into every position computed from
// them.
float Clean(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// BuildChars tests this after newline, tab, carriage return and U+200B, so those keep their own
// kinds although some fall in these ranges.
bool IsInvisible(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200C && cp <= 0x200F) || cp == 0x2060 || cp == 0xFEFF ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x202A && cp <= 0x202E);
}

// 1 centers, 2 moves to the far edge and any other value stays at the near one. Content larger
// than the room gives a negative offset: room 100 and used 120, centered, start at -10, so the
// overflow is equal on both sides.
float AlignOffset(float room, float used, int alignment) {
    if (alignment == 1) return (room - used) / 2;
    if (alignment == 2) return room - used;
    return 0;
}

} // namespace

void TextLayout::Layout(std::string_view text, const Font& font, const TextSettings& settings, glm::vec2 boxSize,
                        FontAtlas& atlas) {
    Run(text, font, settings, boxSize, &atlas);
}

void TextLayout::Measure(std::string_view text, const Font& font, const TextSettings& settings, glm::vec2 boxSize) {
    // Without an atlas the lines, sizes and carets come out the same, but no glyph is rendered and
    // no quads are made.
    Run(text, font, settings, boxSize, nullptr);
}

void TextLayout::BuildChars(std::string_view text, const Font& font, const TextSettings& settings) {
    chars_.clear();
    spans_.clear();
    if (settings.richText)
        ParseRichText(text, settings.color, spans_);
    else if (!text.empty())
        spans_.push_back({text, settings.color, 1});

    const float unit = 1.0f / static_cast<float>(font.UnitsPerEm());
    const uint32_t spaceGlyph = font.GlyphFor(' ');
    const float spaceAdvance = static_cast<float>(font.GlyphAdvance(spaceGlyph)) * unit;
    for (const RichTextSpan& span : spans_) {
        // The spans are views into text, so the pointer difference is the byte offset: in
        // "<color=red>b" the span starts at 11. Sources thus refer to the text with its tags.
        const auto base = static_cast<uint32_t>(span.text.data() - text.data());
        for (size_t pos = 0; pos < span.text.size();) {
            const size_t start = pos;
            const char32_t cp = Utf8::Next(span.text, pos);
            Char c;
            c.source = base + static_cast<uint32_t>(start);
            c.bytes = static_cast<uint8_t>(pos - start);
            c.scale = span.sizeScale;
            c.color = span.color;
            if (cp == '\n' || cp == 0x2028 || cp == 0x2029) {
                c.kind = Kind::Newline;
            } else if (cp == ' ' || cp == '\t') {
                c.kind = Kind::Space;
                c.glyph = spaceGlyph;
                c.advance = (cp == '\t' ? 4 : 1) * spaceAdvance * c.scale;
            } else if (cp == '\r' || cp == 0x200B) {
                c.kind = Kind::Space; // breaks a line but takes no room
            } else if (IsInvisible(cp)) {
                c.kind = Kind::Invisible;
            } else {
                c.glyph = font.GlyphFor(cp);
                c.advance = static_cast<float>(font.GlyphAdvance(c.glyph)) * unit * c.scale;
                if (!chars_.empty()) {
                    // Only a glyph directly before this one kerns with it; a space, newline or
                    // invisible character between them prevents it.
                    const Char& previous = chars_.back();
                    // Kerning is a property of one size; a pair across a size change gets none.
                    if (previous.kind == Kind::Glyph && previous.scale == c.scale)
                        c.kern = static_cast<float>(font.GlyphKerning(previous.glyph, c.glyph)) * unit * c.scale;
                }
            }
            chars_.push_back(c);
        }
    }
}

float TextLayout::LineScale(uint32_t begin, uint32_t next) const {
    // A line without characters of its own, such as the one after a final newline, takes the size
    // of the character before it, so the line keeps the height of the text it follows.
    if (begin >= next) {
        if (begin > 0 && begin <= chars_.size()) return chars_[begin - 1].scale;
        return begin < chars_.size() ? chars_[begin].scale : 1.0f;
    }
    float scale = 0;
    for (uint32_t i = begin; i < next; ++i) scale = std::max(scale, chars_[i].scale);
    return scale;
}

// Greedy line breaking, with limit in ems; false means some word had to be split. Each Break shows
// begin to end, and end to next holds the trailing spaces or newline, so every character belongs
// to one line. With "aa bb", all advances 1 and limit 4, the second b would reach 5, so the first
// line ends at 2 with width 2, and the next begins at 3.
bool TextLayout::BreakLines(float limit, std::vector<Break>& out) const {
    out.clear();
    bool whole = true;
    const auto count = static_cast<uint32_t>(chars_.size());
    uint32_t begin = 0, contentEnd = 0;
    float pen = 0, contentWidth = 0;
    // The last run of spaces after content on this line: where to wrap.
    uint32_t spaceAt = NotShown;
    float widthBeforeSpace = 0;

    auto push = [&](uint32_t end, uint32_t next, float width) {
        out.push_back({begin, end, next, width, LineScale(begin, next)});
    };
    auto restart = [&](uint32_t at) {
        begin = contentEnd = at;
        pen = contentWidth = 0;
        spaceAt = NotShown;
    };

    for (uint32_t i = 0; i < count; ++i) {
        const Char& c = chars_[i];
        if (c.kind == Kind::Newline) {
            push(contentEnd, i + 1, contentWidth);
            restart(i + 1);
            continue;
        }
        if (c.kind == Kind::Space) {
            // Only the first space after content marks the wrap point; later ones in the same run
            // fail this test. Leading spaces set none, since wrapping there would leave a line
            // with nothing on it.
            if (contentEnd == i && contentEnd > begin) {
                spaceAt = i;
                widthBeforeSpace = contentWidth;
            }
            // Spaces move the pen but not contentEnd or contentWidth, so trailing ones neither
            // count in the width nor cause a wrap.
            pen += (i > begin ? c.kern : 0) + c.advance;
            continue;
        }
        // A line with no content yet accepts its glyph however narrow the limit, so each line
        // makes progress.
        if (c.kind == Kind::Glyph && contentEnd > begin && !Within(pen + c.kern + c.advance, limit)) {
            if (spaceAt != NotShown) {
                // Wrap at the spaces; the word so far moves down with this character.
                uint32_t resume = spaceAt;
                while (resume < i && chars_[resume].kind == Kind::Space) ++resume;
                push(spaceAt, resume, widthBeforeSpace);
                restart(resume);
                // The moved word is measured again from zero, without the kerning of its first
                // character, whose left neighbor is now on another line.
                for (uint32_t k = resume; k < i; ++k) pen += (k > resume ? chars_[k].kern : 0) + chars_[k].advance;
                contentEnd = i;
                contentWidth = pen;
            }
            // Checked again because the moved word may itself be too long for the new line.
            if (contentEnd > begin && !Within(pen + c.kern + c.advance, limit)) {
                // A word wider than the box: break it before this character.
                whole = false;
                push(contentEnd, i, contentWidth);
                restart(i);
            }
        }
        pen += (i > begin ? c.kern : 0) + c.advance;
        contentEnd = i + 1;
        contentWidth = pen;
    }
    // Runs even when nothing is left, so "a\n" has two lines and the result always holds at least
    // one. Run relies on that when it shows the first line.
    push(contentEnd, count, contentWidth);
    return whole;
}

float TextLayout::HeightOf(std::span<const Break> lines, size_t count) const {
    float height = 0;
    for (size_t i = 0; i < count; ++i) {
        const float line = lines[i].scale * lineHeight_;
        // Spacing stretches the gap to the next line but not the last line: two lines of 1.2 with
        // spacing 1.5 take 1.8 + 1.2 = 3.
        height += i + 1 < count ? line * spacing_ : line;
    }
    return height;
}

float TextLayout::WidestOf(std::span<const Break> lines) {
    float widest = 0;
    for (const Break& b : lines) widest = std::max(widest, b.width);
    return widest;
}

void TextLayout::Run(std::string_view text, const Font& font, const TextSettings& settings, glm::vec2 boxSize,
                     FontAtlas* atlas) {
    quads_.clear();
    lines_.clear();
    lineEnds_.clear();
    breaks_.clear();
    size_ = preferred_ = glm::vec2(0);
    truncated_ = false;
    emptyCaret_ = {};

    const float nominal = std::min(Clean(settings.fontSize, 0), MaxFontSize);
    fontSize_ = std::max(nominal, 0.0f);
    const float boxW = std::max(Clean(boxSize.x, 0), 0.0f), boxH = std::max(Clean(boxSize.y, 0), 0.0f);
    const int horizontal = static_cast<int>(settings.horizontal), vertical = static_cast<int>(settings.vertical);

    ascent_ = font.Ascent(1);
    lineHeight_ = font.LineHeight(1);
    if (!(lineHeight_ > 0)) lineHeight_ = 1; // metrics of a damaged font still give readable lines
    spacing_ = std::clamp(Clean(settings.lineSpacing, 1), 0.0f, 100.0f);

    BuildChars(text, font, settings);
    if (!(nominal > 0) || chars_.empty()) {
        chars_.clear();
        const float lineH = lineHeight_ * fontSize_;
        // With no lines to read from, CaretAt returns this instead: the place where the first
        // character would go under the current alignment.
        emptyCaret_ = {{AlignOffset(boxW, 0, horizontal), AlignOffset(boxH, lineH, vertical)}, lineH};
        return;
    }

    // Preferred sizes, at the nominal size.
    BreakLines(Unlimited, trial_);
    // The preferred width ignores wrapping, while the preferred height below counts the lines as
    // wrapped to the box. Both use the nominal size, whatever best fit picks later.
    preferred_.x = WidestOf(trial_) * nominal;
    if (settings.wrap)
        BreakLines(boxW / nominal, breaks_);
    else
        breaks_ = trial_;
    preferred_.y = HeightOf(breaks_, breaks_.size()) * nominal;

    float size = nominal;
    const float smallest = std::clamp(Clean(settings.minFontSize, nominal), 1.0f, nominal);
    if (settings.bestFit && smallest < nominal) {
        auto fits = [&](float s, std::vector<Break>& lines) {
            const float limit = boxW / s;
            const bool whole = BreakLines(settings.wrap ? limit : Unlimited, lines);
            // A split word counts as not fitting, so best fit shrinks the text until words stay
            // whole, if the smallest size allows it.
            return whole && Within(WidestOf(lines), limit) && Within(HeightOf(lines, lines.size()), boxH / s);
        };
        if (!fits(nominal, trial_)) {
            // Whole sizes, largest first that fits; the smallest when none does.
            size = smallest;
            // For nominal 20 and smallest 10 this searches 10 to 19, as 20 has just failed.
            // Halving the range relies on smaller sizes fitting wherever a larger one does.
            int lo = static_cast<int>(std::ceil(smallest)), hi = static_cast<int>(std::ceil(nominal)) - 1;
            while (lo <= hi) {
                const int mid = lo + (hi - lo) / 2;
                if (fits(static_cast<float>(mid), trial_)) {
                    size = static_cast<float>(mid);
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            // trial_ holds the lines of the last size tried, which need not be the chosen one, so
            // the lines are broken again.
            BreakLines(settings.wrap ? boxW / size : Unlimited, breaks_);
        }
    }
    fontSize_ = size;

    // Lines that fit the box, when truncating; always the first.
    size_t shown = breaks_.size();
    if (settings.overflow == TextOverflow::Truncate) {
        // Starts at one, so the first line is shown even in a box too low for it.
        shown = 1;
        while (shown < breaks_.size() && Within(HeightOf(breaks_, shown + 1), boxH / size)) ++shown;
    }
    truncated_ = shown < breaks_.size();

    const float contentH = HeightOf(breaks_, shown) * size;
    float top = AlignOffset(boxH, contentH, vertical);
    const float toPixels = atlas ? 1.0f / atlas->BaseSize() : 0;
    float widest = 0;
    // Characters on lines cut off below keep this mark, and CaretAt uses it to tell that they have
    // no position.
    for (auto& c : chars_) c.line = NotShown;

    for (size_t l = 0; l < shown; ++l) {
        const Break& b = breaks_[l];
        TextLine line;
        line.width = b.width * size;
        line.height = b.scale * lineHeight_ * size;
        line.x = AlignOffset(boxW, line.width, horizontal);
        line.top = top;
        // The largest scale on the line sets the baseline, and smaller text on the line shares it.
        line.baseline = top + b.scale * ascent_ * size;
        line.firstQuad = static_cast<uint32_t>(quads_.size());
        widest = std::max(widest, line.width);

        float pen = line.x;
        // Runs to next rather than end so that trailing spaces and the newline get caret positions
        // too; quads stop at end.
        for (uint32_t i = b.begin; i < b.next; ++i) {
            Char& c = chars_[i];
            // Skips the first character's kerning just as BreakLines does, otherwise the pen would
            // drift from the measured width.
            if (i > b.begin) pen += c.kern * size;
            c.x = pen;
            c.line = static_cast<uint32_t>(l);
            if (atlas && i < b.end && c.kind == Kind::Glyph) {
                const FontAtlas::Glyph g = atlas->Get(font, c.glyph);
                if (!g.Blank()) {
                    // Converts atlas base pixels to canvas units: base size 48, font size 24 and
                    // scale 1 give 0.5.
                    const float k = size * c.scale * toPixels;
                    GlyphQuad& q = quads_.emplace_back();
                    q.min = {pen + g.offset.x * k, line.baseline + g.offset.y * k};
                    q.max = q.min + g.size * k;
                    q.uvMin = g.uvMin;
                    q.uvMax = g.uvMax;
                    q.page = g.page;
                    q.color = c.color;
                    q.source = c.source;
                }
            }
            pen += c.advance * size;
        }
        line.quadCount = static_cast<uint32_t>(quads_.size()) - line.firstQuad;
        // The empty line after a final newline begins past the last character, so its source is
        // the byte just after that character.
        if (b.begin < chars_.size())
            line.sourceBegin = chars_[b.begin].source;
        else
            line.sourceBegin = chars_.back().source + chars_.back().bytes;
        line.sourceEnd = b.end > b.begin ? chars_[b.end - 1].source + chars_[b.end - 1].bytes : line.sourceBegin;
        lines_.push_back(line);
        // Includes trailing spaces, unlike line.width, so a caret at the end of the text sits
        // after the spaces just typed.
        lineEnds_.push_back(pen);
        top += line.height * spacing_;
    }
    size_ = {widest, contentH};
}

TextLayout::Caret TextLayout::CaretAt(size_t sourceByte) const {
    if (lines_.empty()) return emptyCaret_;
    // chars_ is in source order, which the binary search needs. A byte inside a tag or in the
    // middle of a character finds the next character: byte 3 of "<color=red>b" gives the b at 11.
    auto it = std::lower_bound(chars_.begin(), chars_.end(), sourceByte,
                               [](const Char& c, size_t byte) { return c.source < byte; });
    if (it != chars_.end() && it->line != NotShown) {
        const TextLine& line = lines_[it->line];
        return {{it->x, line.top}, line.height};
    }
    // Past the end of the text, or on a truncated line, the caret stays at the end of the last
    // line shown.
    const TextLine& last = lines_.back();
    return {{lineEnds_.back(), last.top}, last.height};
}

} // namespace Platform::UI
