/*
 * Checks the glyph atlas, which renders glyphs on first request as distance fields and packs them
 * into pages. A font turns a character into a glyph index, the atlas returns the glyph's quad and
 * texture coordinates, and the tests turn those back into pixels to inspect the page. Page
 * versions and glyph counts show when something was really rendered. Warnings are caught through
 * the log sink, to check that a full atlas reports itself.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/Log.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/FontAtlas.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// The sink is a plain function without state of its own, so the lines live in a static shared by
// the tests of this suite. The fixture clears it before each one.
std::vector<std::string>& Warnings() {
    static std::vector<std::string> lines;
    return lines;
}

void CaptureWarnings(LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) Warnings().emplace_back(line);
}

// A glyph's area on its page, in pixels.
struct Area {
    uint32_t page;
    int x0, y0, x1, y1;
};

// Texture coordinates are fractions of the page: 0.25 on a page 128 wide is pixel 32. Rounding
// matters because a product of 31.9999 would be cut to 31. The right and bottom edges are
// exclusive.
Area AreaOf(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
    const auto& page = atlas.GetPage(g.page);
    return {g.page, static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(page.Width()))),
            static_cast<int>(std::lround(g.uvMin.y * static_cast<float>(page.Height()))),
            static_cast<int>(std::lround(g.uvMax.x * static_cast<float>(page.Width()))),
            static_cast<int>(std::lround(g.uvMax.y * static_cast<float>(page.Height())))};
}

class PlatformTextAtlas : public ::testing::Test {
protected:
    PlatformTextAtlas() {
        Warnings().clear();
        Log::SetSink(&CaptureWarnings);
    }
    // Runs before the members are destroyed, so lines logged while the world shuts down are not
    // captured.
    ~PlatformTextAtlas() override { Log::SetSink(nullptr); }

    // Declared before the font, so it is built first and destroyed last; the font is loaded and
    // released while the world exists.
    TestWorld world{false};
    std::shared_ptr<const Font> font = Font::Load("Fonts/DejaVuSans");
};

TEST_F(PlatformTextAtlas, GlyphsAreRenderedOnceAsDistanceFields) {
    FontAtlas atlas;
    EXPECT_EQ(atlas.PageCount(), 0u);
    const FontAtlas::Glyph l = atlas.Get(*font, font->GlyphFor('l'));
    ASSERT_EQ(atlas.PageCount(), 1u);
    const auto& page = atlas.GetPage(0);
    // The page is held by reference and shows later changes, so the version has to be copied now
    // to compare with afterwards.
    const uint64_t version = page.Version();
    EXPECT_GT(version, 0u);
    ASSERT_FALSE(l.Blank());

    // The quad is the glyph box plus the spread on every side, matching its atlas area.
    const Area area = AreaOf(atlas, l);
    // One unit of the quad is one atlas pixel.
    EXPECT_EQ(area.x1 - area.x0, static_cast<int>(l.size.x));
    EXPECT_EQ(area.y1 - area.y0, static_cast<int>(l.size.y));
    // 'l' stands on the baseline (y down): its box ends a spread below it and rises over half an em.
    const float spread = static_cast<float>(atlas.Spread());
    // With a box of height h on the baseline and a spread s, the offset is -(h + s) and the size h
    // + 2s, which add up to s. The tolerance of one allows for rounding to whole pixels.
    EXPECT_NEAR(l.offset.y + l.size.y, spread, 1.0f);
    EXPECT_GT(l.size.y - 2 * spread, atlas.BaseSize() / 2);

    // Inside the stem the field rises above the outline value; the margin is outside.
    uint8_t inside = 0, border = 0;
    const auto pixels = page.Pixels();
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            // Pixels are one byte each, stored row by row.
            const uint8_t v = pixels[static_cast<size_t>(y * page.Width() + x)];
            inside = std::max(inside, v);
            // Collects the highest value on the outermost ring of the area, where the field should
            // have fallen almost to zero.
            if (x == area.x0 || y == area.y0 || x == area.x1 - 1 || y == area.y1 - 1) border = std::max(border, v);
        }
    }
    EXPECT_GT(inside, 160);
    EXPECT_LT(border, 40);

    // Asking again renders nothing; a new glyph does.
    const FontAtlas::Glyph again = atlas.Get(*font, font->GlyphFor('l'));
    EXPECT_EQ(again.uvMin, l.uvMin);
    // An unchanged version proves the second answer came from the stored glyph; equal coordinates
    // alone would not rule out a redraw in place.
    EXPECT_EQ(page.Version(), version);
    atlas.Get(*font, font->GlyphFor('m'));
    EXPECT_GT(page.Version(), version);
    EXPECT_EQ(atlas.GlyphCount(), 2u);
}

TEST_F(PlatformTextAtlas, BlankGlyphsTakeNoRoom) {
    FontAtlas atlas;
    EXPECT_TRUE(atlas.Get(*font, font->GlyphFor(' ')).Blank());
    EXPECT_TRUE(atlas.Get(*font, font->GlyphFor(0xA0)).Blank()); // no-break space
    // Not even the first page is created for glyphs that have nothing to draw.
    EXPECT_EQ(atlas.PageCount(), 0u);
}

TEST_F(PlatformTextAtlas, PagesGrowAndGlyphsNeverOverlap) {
    FontAtlas::Settings settings;
    // Small pages make the 124 glyphs (62 characters in two fonts) spill over several of them,
    // while the limit of 64 leaves room so that none comes back blank.
    settings.pageSize = 128;
    settings.maxPages = 64;
    FontAtlas atlas(settings);
    const auto bold = Font::Load("Fonts/DejaVuSans-Bold");
    std::vector<FontAtlas::Glyph> glyphs;
    const std::u32string text = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<uint64_t> versionsBefore;
    for (char32_t c : text) {
        for (const Font* f : {font.get(), bold.get()}) {
            const size_t pages = atlas.PageCount();
            versionsBefore.clear();
            // Just the pages that exist before the call are recorded. If the glyph opens a new
            // page, landed matches none of them, and the check below then demands that all the old
            // ones stay unchanged.
            for (size_t p = 0; p < pages; ++p) versionsBefore.push_back(atlas.GetPage(p).Version());
            glyphs.push_back(atlas.Get(*f, f->GlyphFor(c)));
            ASSERT_FALSE(glyphs.back().Blank());
            // Exactly one page changed: the one the glyph landed on.
            const uint32_t landed = glyphs.back().page;
            for (size_t p = 0; p < pages; ++p)
                EXPECT_EQ(atlas.GetPage(p).Version() > versionsBefore[p], p == landed) << p;
        }
    }
    EXPECT_GT(atlas.PageCount(), 3u);
    EXPECT_EQ(atlas.GlyphCount(), glyphs.size()); // the same letter of two fonts is two glyphs

    std::vector<Area> areas;
    for (const auto& g : glyphs) areas.push_back(AreaOf(atlas, g));
    for (size_t i = 0; i < areas.size(); ++i) {
        const Area& a = areas[i];
        EXPECT_GE(a.x0, 0);
        EXPECT_GE(a.y0, 0);
        EXPECT_LE(a.x1, 128);
        EXPECT_LE(a.y1, 128);
        // Starting at i + 1 compares each pair once and no area with itself.
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const Area& b = areas[j];
            // Two areas are apart when they lie on different pages or are separated along one
            // axis. Touching is allowed: an area ending at 40 and one starting at 40 share no
            // pixel.
            const bool apart = a.page != b.page || a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap";
        }
    }
}

TEST_F(PlatformTextAtlas, AFullAtlasDrawsNewGlyphsBlankAndSaysSoOnce) {
    FontAtlas::Settings settings;
    settings.pageSize = 128;
    settings.maxPages = 1;
    FontAtlas atlas(settings);
    const FontAtlas::Glyph first = atlas.Get(*font, font->GlyphFor('A'));
    int blank = 0;
    // Blank() adds 0 or 1, so this counts the letters that found no room.
    for (char32_t c = 'B'; c <= 'Z'; ++c) blank += atlas.Get(*font, font->GlyphFor(c)).Blank();
    EXPECT_GT(blank, 0);
    EXPECT_EQ(atlas.PageCount(), 1u);
    // Several glyphs may fail, yet the warning must come once, or text drawn every frame would
    // flood the log.
    EXPECT_EQ(std::count_if(Warnings().begin(), Warnings().end(),
                            [](const std::string& w) { return w.find("atlas is full") != std::string::npos; }),
              1);
    // Glyphs stored before the atlas filled up keep their place.
    EXPECT_EQ(atlas.Get(*font, font->GlyphFor('A')).uvMin, first.uvMin);
}

TEST_F(PlatformTextAtlas, ClearingStartsANewGeneration) {
    FontAtlas atlas;
    atlas.Prewarm(*font, "Hello, world");
    // Twelve characters, with l three times and o twice, leave nine. The space counts although it
    // takes no room on a page.
    EXPECT_EQ(atlas.GlyphCount(), 9u); // H e l o , space w r d
    const uint64_t generation = atlas.Generation();
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    // Coordinates handed out before Clear() no longer match any page; the higher number lets their
    // holders notice.
    EXPECT_GT(atlas.Generation(), generation);
}

TEST(PlatformTextAtlasShared, EngineShutdownEmptiesTheSharedAtlasAndFontCache) {
    std::shared_ptr<const Font> before;
    {
        TestWorld world(false);
        // Kept alive past the block on purpose: while this pointer holds the old font, a new one
        // cannot get the same address, so the comparison at the end is reliable.
        before = Font::Load("Fonts/DejaVuSans");
        FontAtlas::Shared().Get(*before, before->GlyphFor('A'));
        EXPECT_EQ(FontAtlas::Shared().PageCount(), 1u);
    }
    EXPECT_EQ(FontAtlas::Shared().PageCount(), 0u);
    TestWorld world(false);
    EXPECT_NE(Font::Load("Fonts/DejaVuSans"), before);
}

} // namespace
