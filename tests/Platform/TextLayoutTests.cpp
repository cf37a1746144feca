/*
 * Checks the lines, quads, sizes and carets that TextLayout computes for a string in a box. The
 * tests share a fixture: Lay runs a layout with a real font and atlas, and the assertions then
 * read the result back from the same layout object. Expected numbers mostly come from the font's
 * own Advance, Kerning, Ascent and LineHeight, or from a separate unwrapped measurement, so they
 * follow the font instead of fixed pixel values. A further Lay replaces the previous result, so a
 * value needed across two layouts has to be copied out first.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/FontAtlas.h"
#include "Platform/UI/Text/TextLayout.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Positions and widths are sums of many floats, and a sum built in another order can differ in its
// last bits, so most comparisons allow this much.
constexpr float Tolerance = 1e-3f;

class PlatformTextLayout : public ::testing::Test {
protected:
    // Everything but the size stays at the TextSettings defaults, and the tests lean on these:
    // wrapping and rich text on, best fit off, left and top alignment. Changing a default changes
    // what the tests below exercise.
    TextSettings Settings(float size = 40) const {
        TextSettings s;
        s.fontSize = size;
        return s;
    }

    // The text is copied into held before the layout runs, because the lines come back as ranges
    // of source offsets and LineTexts cuts them out of that string. Both held and layout are
    // overwritten by the next call, while the atlas keeps its glyphs for the whole test.
    void Lay(std::string_view text, const TextSettings& s, glm::vec2 box) {
        held = std::string(text);
        layout.Layout(held, *font, s, box, atlas);
    }

    // One line of plain text, measured without wrapping.
    float WidthOf(std::string_view text, float size = 40) {
        // A local layout leaves the fixture's layout and held untouched, so a test can call this
        // while it is still checking the lines of its last Lay.
        TextLayout m;
        TextSettings s = Settings(size);
        s.wrap = false;
        // Tags would be measured as plain characters here. The zero box does no harm, because with
        // wrapping off the preferred width does not depend on it.
        s.richText = false;
        m.Measure(text, *font, s, {0, 0});
        return m.PreferredWidth();
    }

    // sourceBegin and sourceEnd form a half-open range into held: "ab\ncd" gives 0 to 2 and 3 to
    // 5, with the newline in neither. The result is right only while the layout was made from the
    // current held.
    std::vector<std::string> LineTexts() const {
        std::vector<std::string> out;
        for (const TextLine& l : layout.Lines()) out.push_back(held.substr(l.sourceBegin, l.sourceEnd - l.sourceBegin));
        return out;
    }

    // Members are built in the order they are declared, so the world exists before Font::Load runs
    // and is destroyed after the layout, the atlas and the font reference.
    TestWorld world{false};
    std::shared_ptr<const Font> font = Font::Load("Fonts/DejaVuSans");
    FontAtlas atlas;
    TextLayout layout;
    std::string held;
};

TEST_F(PlatformTextLayout, OneLineIsAsWideAsItsAdvancesAndKerning) {
    const std::u32string text = U"AVATAR To Wij";
    float expected = 0, advances = 0;
    // Kerning belongs to a pair, so the first character adds an advance but no kerning: 13
    // characters give 13 advances and 12 pairs.
    for (size_t i = 0; i < text.size(); ++i) {
        advances += font->Advance(text[i], 40);
        if (i > 0) expected += font->Kerning(text[i - 1], text[i], 40);
    }
    expected += advances;
    // Guards the test itself. At this point expected holds advances plus kerning, and unless the
    // two differ clearly, a layout that ignored kerning could still pass.
    EXPECT_LT(expected, advances - 5); // this text kerns tighter
    Lay("AVATAR To Wij", Settings(), {2000, 500});
    EXPECT_NEAR(layout.PreferredWidth(), expected, Tolerance);
    EXPECT_NEAR(layout.Size().x, expected, Tolerance);
    EXPECT_NEAR(layout.PreferredHeight(), font->LineHeight(40), Tolerance);
    EXPECT_EQ(layout.LineCount(), 1u);
    // 13 characters less 2 spaces.
    EXPECT_EQ(layout.Quads().size(), 11u); // the spaces draw nothing

    // A box exactly as wide as the preferred width, as a layout group gives, keeps one line.
    const float preferred = layout.PreferredWidth();
    // The layout now compares its own line width with the same number as the limit. If the wrap
    // test were stricter than the measurement by a rounding error, the last word would drop to a
    // second line.
    Lay("AVATAR To Wij", Settings(), {preferred, 500});
    EXPECT_EQ(layout.LineCount(), 1u);
}

TEST_F(PlatformTextLayout, AlignmentPlacesTheTextInTheBox) {
    const glm::vec2 box{600, 300};
    Lay("Hello", Settings(), box);
    const float w = layout.Size().x, h = layout.Size().y;
    // The quad's left edge includes the glyph's own offset from the pen, so it need not be 0 even
    // at x = 0. Later cases compare their shift from this reference instead of an absolute
    // position.
    const float leftTopQuad = layout.Quads()[0].min.x;
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float x, top;
    };
    // The free space is the box less the text: none of it goes before the text for left and top,
    // half for centre and middle, all of it for right and bottom. For a text 100 wide and 50 high,
    // centre would give x = 250 and middle top = 125.
    const std::vector<Case> cases = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0, 0},
        {HorizontalAlignment::Center, VerticalAlignment::Top, (600 - w) / 2, 0},
        {HorizontalAlignment::Right, VerticalAlignment::Top, 600 - w, 0},
        {HorizontalAlignment::Left, VerticalAlignment::Middle, 0, (300 - h) / 2},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, (600 - w) / 2, (300 - h) / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 600 - w, 300 - h},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.horizontal = c.horizontal;
        s.vertical = c.vertical;
        Lay("Hello", s, box);
        ASSERT_EQ(layout.LineCount(), 1u);
        const TextLine& line = layout.Lines()[0];
        EXPECT_NEAR(line.x, c.x, Tolerance);
        EXPECT_NEAR(line.top, c.top, Tolerance);
        // y grows downwards, so the baseline lies one ascent below the top of the line.
        EXPECT_NEAR(line.baseline, c.top + font->Ascent(40), Tolerance);
        EXPECT_NEAR(layout.Quads()[0].min.x - leftTopQuad, c.x, Tolerance); // the glyphs move with the line
    }

    // Each line of a block is aligned on its own.
    TextSettings centred = Settings();
    centred.horizontal = HorizontalAlignment::Center;
    Lay("short\nrather longer line", centred, box);
    ASSERT_EQ(layout.LineCount(), 2u);
    // The midpoint has to be 300 whatever the width, so the two lines start at different x.
    // Aligning the block as a whole would put only its widest line there.
    for (const TextLine& line : layout.Lines()) EXPECT_NEAR(line.x + line.width / 2, 300, Tolerance);
    EXPECT_GT(layout.Lines()[1].width, layout.Lines()[0].width);
}

TEST_F(PlatformTextLayout, WrapsGreedilyAtSpacesWithinTheBoxWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps running far away";
    Lay(text, Settings(), {300, 1000});
    const auto lines = LineTexts();
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_LE(layout.Lines()[i].width, 300 + Tolerance);
        // A wrapped line is as wide as the same words measured alone, so the space at the break
        // adds nothing to its width.
        EXPECT_NEAR(layout.Lines()[i].width, WidthOf(lines[i]), Tolerance);
        EXPECT_NE(lines[i].front(), ' ');
        EXPECT_NE(lines[i].back(), ' ');
        // The last line has no successor to compare with. When the next line is a single word,
        // find returns npos and substr takes the whole line.
        if (i + 1 < lines.size()) {
            // Greedy: the next line's first word would not have fitted.
            const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(WidthOf(lines[i] + " " + next), 300);
        }
        // One space goes back in at each break, standing for the one that neither line's range
        // includes.
        joined += (i ? " " : "") + lines[i];
    }
    EXPECT_EQ(joined, text); // nothing lost, nothing repeated
    // The preferred height is that of the text wrapped at this box width, while the preferred
    // width is that of the whole text on one line, even though the layout wrapped it.
    EXPECT_NEAR(layout.PreferredHeight(), layout.Size().y, Tolerance);
    EXPECT_NEAR(layout.PreferredWidth(), WidthOf(text), Tolerance);

    // A word wider than the box breaks inside, keeping every letter in order.
    Lay("Incomprehensibilities", Settings(), {100, 1000});
    const auto pieces = LineTexts();
    ASSERT_GT(pieces.size(), 2u);
    std::string whole;
    // The pieces are joined without a space, because a break inside a word consumes no character.
    // Even a piece of a broken word has to stay within the box width.
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(layout.Lines()[i].width, 100 + Tolerance);
        whole += pieces[i];
    }
    EXPECT_EQ(whole, "Incomprehensibilities");

    // Without wrapping the line runs past the box.
    TextSettings noWrap = Settings();
    noWrap.wrap = false;
    Lay(text, noWrap, {300, 1000});
    EXPECT_EQ(layout.LineCount(), 1u);
    EXPECT_GT(layout.Size().x, 300);
}

TEST_F(PlatformTextLayout, NewlinesBreakLinesAndSpacingSetsTheirPitch) {
    TextSettings s = Settings();
    s.wrap = false;
    Lay("one\n\ntwo\n", s, {500, 500});
    // Three newlines make four lines: the pair in the middle encloses an empty one, and the
    // newline at the end opens another.
    EXPECT_THAT(LineTexts(), ElementsAre("one", "", "two", ""));
    const float pitch = font->LineHeight(40);
    // Empty lines take the full pitch, so line i starts at i pitches whether or not the lines
    // above it hold text.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(layout.Lines()[i].top, pitch * static_cast<float>(i), Tolerance);
    EXPECT_NEAR(layout.Size().y, 4 * pitch, Tolerance);

    s.lineSpacing = 1.5f;
    Lay("one\ntwo", s, {500, 500});
    // Spacing scales the step from one line top to the next. With two lines that is a step of 1.5
    // pitches plus a last line of 1, which makes 2.5.
    EXPECT_NEAR(layout.Lines()[1].top, 1.5f * pitch, Tolerance);
    EXPECT_NEAR(layout.Size().y, 2.5f * pitch, Tolerance); // the last line takes no extra spacing

    // Windows line ends are one break, and the carriage return draws nothing.
    Lay("one\r\ntwo", Settings(), {500, 500});
    EXPECT_THAT(LineTexts(), ElementsAre("one", "two"));
    EXPECT_EQ(layout.Quads().size(), 6u);
    EXPECT_NEAR(layout.Lines()[0].width, WidthOf("one"), Tolerance);

    Lay("", Settings(), {500, 500});
    // Empty text has no line at all, unlike the empty lines between newlines above.
    EXPECT_EQ(layout.LineCount(), 0u);
    EXPECT_EQ(layout.Size(), glm::vec2(0));
}

TEST_F(PlatformTextLayout, TruncationDropsLinesBelowTheBox) {
    const float pitch = font->LineHeight(40);
    TextSettings s = Settings();
    s.overflow = TextOverflow::Truncate;
    // The third line would end at 3 pitches in a box of 2.5, so a line that fits by half is
    // dropped whole and two remain. With one digit a line, the quad count shows that the dropped
    // lines draw nothing either.
    Lay("1\n2\n3\n4\n5", s, {500, 2.5f * pitch});
    EXPECT_EQ(layout.LineCount(), 2u);
    EXPECT_TRUE(layout.Truncated());
    EXPECT_EQ(layout.Quads().size(), 2u);
    EXPECT_NEAR(layout.PreferredHeight(), 5 * pitch, Tolerance); // what it would need

    // A box lower than one line still shows the first.
    Lay("1\n2", s, {500, 5});
    // The first line is kept even though the box is only 5 high, so truncation cannot make the
    // text vanish.
    EXPECT_EQ(layout.LineCount(), 1u);

    s.overflow = TextOverflow::Overflow;
    Lay("1\n2\n3\n4\n5", s, {500, 2.5f * pitch});
    EXPECT_EQ(layout.LineCount(), 5u);
    EXPECT_FALSE(layout.Truncated());
}

TEST_F(PlatformTextLayout, BestFitShrinksToTheLargestSizeThatFits) {
    const std::string text = "Collect the chest before the rival team reaches it";
    const glm::vec2 box{400, 120};
    // With best fit on, fontSize is the upper end of the search and minFontSize the lower.
    TextSettings s = Settings(80);
    s.bestFit = true;
    s.minFontSize = 12;
    Lay(text, s, box);
    const float size = layout.FontSize();
    EXPECT_LT(size, 80);
    EXPECT_GE(size, 12);
    EXPECT_LE(layout.Size().x, box.x + Tolerance);
    EXPECT_LE(layout.Size().y, box.y + Tolerance);
    EXPECT_NEAR(layout.Lines()[0].height, font->LineHeight(size), Tolerance);
    // Whole sizes: one size larger no longer fits, or would break a word.
    TextSettings larger = Settings(size + 1);
    TextLayout probe;
    probe.Measure(text, *font, larger, box);
    // The probe is laid out at exactly size + 1 because its settings leave best fit at its default
    // of off. With it on, the probe could shrink as well and prove nothing.
    EXPECT_GT(probe.Size().y, box.y);
    // Preferred sizes stay those of the nominal size.
    EXPECT_NEAR(layout.PreferredWidth(), WidthOf(text, 80), Tolerance);

    // Text that fits keeps its size; text that never fits takes the minimum.
    Lay("Go", s, box);
    EXPECT_EQ(layout.FontSize(), 80);
    // Four copies cannot fit 120 by 30 even at 12, so the search stops at the minimum and the text
    // is laid out at that size anyway.
    Lay(text + " " + text + " " + text + " " + text, s, {120, 30});
    EXPECT_EQ(layout.FontSize(), 12);

    // Without wrapping, best fit shrinks one line to the box width.
    s.wrap = false;
    Lay(text, s, box);
    EXPECT_EQ(layout.LineCount(), 1u);
    EXPECT_LE(layout.Size().x, box.x + Tolerance);
    EXPECT_GT(WidthOf(text, layout.FontSize() + 1), box.x);
}

TEST_F(PlatformTextLayout, SizeTagsScaleGlyphsOnASharedBaseline) {
    Lay("X<size=50%>X</size>", Settings(), {500, 500});
    ASSERT_EQ(layout.Quads().size(), 2u);
    const GlyphQuad& big = layout.Quads()[0];
    const GlyphQuad& small = layout.Quads()[1];
    const float baseline = layout.Lines()[0].baseline;
    EXPECT_NEAR((small.max.y - small.min.y) / (big.max.y - big.min.y), 0.5f, 1e-4f);
    EXPECT_NEAR((small.max.x - small.min.x) / (big.max.x - big.min.x), 0.5f, 1e-4f);
    // Both edges are measured from the shared baseline and both halve, so the small X stands on
    // the same line as the big one and is not aligned to its top or middle.
    EXPECT_NEAR(small.max.y - baseline, 0.5f * (big.max.y - baseline), 1e-3f);
    EXPECT_NEAR(small.min.y - baseline, 0.5f * (big.min.y - baseline), 1e-3f);
    EXPECT_EQ(small.uvMin, big.uvMin); // one glyph in the atlas serves both sizes
    // One full advance plus one at half size.
    EXPECT_NEAR(layout.PreferredWidth(), 1.5f * font->Advance('X', 40), Tolerance);

    // A line is as tall as its largest text.
    Lay("a\n<size=200%>b</size>\n<size=50%>c", Settings(), {500, 500});
    ASSERT_EQ(layout.LineCount(), 3u);
    EXPECT_NEAR(layout.Lines()[1].height, 2 * layout.Lines()[0].height, Tolerance);
    EXPECT_NEAR(layout.Lines()[2].height, 0.5f * layout.Lines()[0].height, Tolerance);
    // With a first line of height h, the second is 2h, so the third starts at h + 2h = 3h. Its own
    // height of 0.5h comes from a size tag that is never closed and runs to the end.
    EXPECT_NEAR(layout.Lines()[2].top, 3 * layout.Lines()[0].height, Tolerance);
}

TEST_F(PlatformTextLayout, GlyphsCarryTheirColourAndSource) {
    const Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    TextSettings s = Settings();
    s.color = blue;
    Lay("a<color=red>b c</color>d", s, {500, 500});
    std::vector<Color> colours;
    std::vector<uint32_t> sources;
    for (const GlyphQuad& q : layout.Quads()) {
        colours.push_back(q.color);
        sources.push_back(q.source);
    }
    EXPECT_THAT(colours, ElementsAre(blue, red, red, blue));
    // Sources are offsets into the tagged string, not the visible one. The opening tag fills 1 to
    // 11, so b is at 12; the space at 13 has no quad, c is at 14, and the closer fills 15 to 22,
    // leaving d at 23.
    EXPECT_THAT(sources, ElementsAre(0u, 12u, 14u, 23u));

    // With rich text off the tags are text, drawn in the base colour.
    s.richText = false;
    Lay("a<color=red>b", s, {2000, 500});
    // One letter, the 11 characters of the tag and one more letter, with no spaces among them.
    EXPECT_EQ(layout.Quads().size(), 13u);
    for (const GlyphQuad& q : layout.Quads()) EXPECT_EQ(q.color, blue);
}

TEST_F(PlatformTextLayout, QuadsAreTheAtlasGlyphsScaledToTheFontSize) {
    Lay("H", Settings(96), {500, 500});
    ASSERT_EQ(layout.Quads().size(), 1u);
    const GlyphQuad& q = layout.Quads()[0];
    const FontAtlas::Glyph g = atlas.Get(*font, font->GlyphFor('H'));
    // Atlas glyphs are stored at one base size, and this factor takes their size, offset and
    // spread to the drawn size. With a base of 48, for instance, it would be 2.
    const float k = 96 / atlas.BaseSize();
    EXPECT_NEAR(q.max.x - q.min.x, g.size.x * k, Tolerance);
    EXPECT_NEAR(q.min.y, layout.Lines()[0].baseline + g.offset.y * k, Tolerance);
    EXPECT_EQ(q.uvMin, g.uvMin);
    EXPECT_EQ(q.uvMax, g.uvMax);
    EXPECT_EQ(q.page, g.page);
    // H has no descender and sits on the baseline: the quad ends a spread below it.
    EXPECT_NEAR(q.max.y, layout.Lines()[0].baseline + static_cast<float>(atlas.Spread()) * k, 1.5f * k);
}

TEST_F(PlatformTextLayout, MeasuringGivesTheLayoutWithoutTouchingTheAtlas) {
    const std::string text = "Measure <size=150%>me</size> without glyphs, please";
    TextSettings s = Settings();
    s.horizontal = HorizontalAlignment::Right;
    Lay(text, s, {300, 400});
    const std::vector<TextLine> laid(layout.Lines().begin(), layout.Lines().end());
    const glm::vec2 size = layout.Size();

    FontAtlas untouched;
    TextLayout measured;
    measured.Measure(text, *font, s, {300, 400});
    // Measure is given no atlas, so it yields lines and sizes but no quads.
    EXPECT_TRUE(measured.Quads().empty());
    EXPECT_EQ(untouched.GlyphCount(), 0u);
    // The comparison is exact on purpose: measuring and laying out have to do the same arithmetic,
    // or a box sized from a measurement could wrap differently when the text is drawn.
    EXPECT_EQ(measured.Size(), size);
    ASSERT_EQ(measured.LineCount(), laid.size());
    for (size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(measured.Lines()[i].x, laid[i].x);
        EXPECT_EQ(measured.Lines()[i].baseline, laid[i].baseline);
        EXPECT_EQ(measured.Lines()[i].sourceEnd, laid[i].sourceEnd);
    }

    // Laying out again, into a fresh atlas, puts every glyph in the same place.
    const std::vector<GlyphQuad> first(layout.Quads().begin(), layout.Quads().end());
    FontAtlas other;
    layout.Layout(held, *font, s, {300, 400}, other);
    ASSERT_EQ(layout.Quads().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Only positions are compared. Where a glyph lands in an atlas may depend on what was
        // added before it, but its place in the text must not.
        EXPECT_EQ(layout.Quads()[i].min, first[i].min);
        EXPECT_EQ(layout.Quads()[i].max, first[i].max);
    }
}

TEST_F(PlatformTextLayout, CaretsFollowTheCharacters) {
    TextSettings s = Settings();
    s.wrap = false;
    Lay("ab c ", s, {500, 100});
    const TextLine& line = layout.Lines()[0];
    EXPECT_NEAR(layout.CaretAt(0).top.x, 0, Tolerance);
    // The caret before b stands where b's pen starts, so the kerning of the pair is already
    // included.
    EXPECT_NEAR(layout.CaretAt(1).top.x, font->Advance('a', 40) + font->Kerning('a', 'b', 40), Tolerance);
    // Offset 4 is just after c. The trailing space at 4 is not part of the line's width, so the
    // caret at 5 lies one space advance beyond it.
    EXPECT_NEAR(layout.CaretAt(4).top.x, line.width, Tolerance);
    // After a trailing space, past the line's width.
    EXPECT_NEAR(layout.CaretAt(5).top.x, line.width + font->Advance(' ', 40), Tolerance);
    // An offset far past the 5 characters is accepted and still gives a caret of full line height.
    EXPECT_NEAR(layout.CaretAt(99).height, font->LineHeight(40), Tolerance);

    // In a second line, and in empty text (at the aligned start).
    Lay("ab\ncd", s, {500, 100});
    // Offset 2 is the newline, so 3 is the first position of the second line.
    EXPECT_NEAR(layout.CaretAt(3).top.y, layout.Lines()[1].top, Tolerance);
    EXPECT_NEAR(layout.CaretAt(3).top.x, 0, Tolerance);
    s.horizontal = HorizontalAlignment::Center;
    Lay("", s, {500, 100});
    // Empty text has no line to take a position from, yet the caret still follows the alignment:
    // half of 500.
    EXPECT_NEAR(layout.CaretAt(0).top.x, 250, Tolerance);
    EXPECT_NEAR(layout.CaretAt(0).height, font->LineHeight(40), Tolerance);
}

TEST_F(PlatformTextLayout, BadInputGivesAnEmptyOrSaneLayout) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::string text;
        float fontSize;
        glm::vec2 box;
    };
    const std::vector<Case> cases = {
        {"zero size", "abc", 0, {100, 100}},
        {"negative size", "abc", -5, {100, 100}},
        {"NaN size", "abc", nan, {100, 100}},
        {"NaN box", "abc def", 30, {nan, nan}},
        {"negative box", "abc def", 30, {-100, -100}},
        {"invalid UTF-8", "a\xFF\xC3(\xED\xA0\x80z", 30, {100, 100}},
        {"only tags", "<color=red></color><size=50%></size>", 30, {100, 100}},
        {"only control characters", "\x01\x02\x1B", 30, {100, 100}},
    };
    // Every case also runs with best fit on and a NaN line spacing, so the size search meets the
    // bad values too. The outcome may differ from case to case, but the numbers have to be finite.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings s = Settings(c.fontSize);
        s.bestFit = true;
        s.lineSpacing = nan;
        Lay(c.text, s, c.box);
        EXPECT_TRUE(std::isfinite(layout.Size().x) && std::isfinite(layout.Size().y));
        EXPECT_TRUE(std::isfinite(layout.PreferredWidth()) && std::isfinite(layout.PreferredHeight()));
        for (const GlyphQuad& q : layout.Quads()) EXPECT_TRUE(std::isfinite(q.min.x) && std::isfinite(q.max.y));
    }
    Lay("abc", Settings(0), {100, 100});
    EXPECT_EQ(layout.LineCount(), 0u);
    // Invalid bytes draw as replacement glyphs.
    Lay("a\xFF"
        "b",
        Settings(), {500, 100});
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The three quads are a, the replacement and b.
    EXPECT_EQ(layout.Quads().size(), 3u);
    EXPECT_EQ(layout.Quads()[1].uvMin, atlas.Get(*font, font->GlyphFor(0xFFFD)).uvMin);
}

} // namespace
