/*
 * Checks font loading, metrics, error reports and how damaged font files are handled. Small
 * helpers read and patch the bytes of a TrueType file, so tests can take a shipped font, break one
 * known spot and load the result from a scratch folder or straight from memory. Damage to the
 * file's structure must raise an AssetError, while a damaged outline costs just that glyph, drawn
 * blank with a warning. The last test spreads random damage over the tables and accepts either
 * outcome, as long as nothing else happens.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/Log.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/FontAtlas.h"
#include "Platform/UI/Text/TextLayout.h"
#include "TempDir.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;
using ::testing::HasSubstr;

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<std::string>& Warnings() {
    static std::vector<std::string> lines;
    return lines;
}

void CaptureWarnings(LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) Warnings().emplace_back(line);
}

// Looks under the current assets root, so it must be called before a test points the root at its
// scratch folder.
Bytes ReadShipped(const char* file) {
    std::ifstream in(Assets::Root() / "Fonts" / file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// TrueType numbers are big-endian: the bytes 01 02 read as 0x0102, which is 258.
uint32_t U16(const Bytes& b, size_t at) { return uint32_t{b[at]} << 8 | b[at + 1]; }
uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) << 16 | U16(b, at + 2); }
// Keeps the low 16 bits of v; anything above them is dropped.
void PutU16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

struct Span {
    size_t offset = 0, length = 0;
};

// The table directory starts at byte 12 with 16 bytes per record: tag, checksum, offset, length.
// The number of tables is at byte 4. For i = 2 the record is at 44, its offset field at 52 and its
// length at 56.
Span FindTable(const Bytes& font, const char* tag) {
    for (size_t i = 0; i < U16(font, 4); ++i) {
        const size_t record = 12 + 16 * i;
        if (std::memcmp(&font[record], tag, 4) == 0) return {U32(font, record + 8), U32(font, record + 12)};
    }
    // Marks the test as failed but lets it go on, since the fatal macros cannot be used in a
    // function that returns a value.
    ADD_FAILURE() << "no table " << tag;
    return {};
}

// Where a glyph's outline lies in the file.
Span GlyphData(const Bytes& font, uint32_t glyph) {
    // This field of 'head' tells how 'loca' stores offsets: 1 means four bytes each, otherwise two
    // bytes holding half the offset, so a stored 300 means byte 600.
    const bool longOffsets = U16(font, FindTable(font, "head").offset + 50) == 1;
    const Span loca = FindTable(font, "loca"), glyf = FindTable(font, "glyf");
    auto at = [&](uint32_t g) -> size_t {
        return longOffsets ? U32(font, loca.offset + 4 * g) : 2 * size_t{U16(font, loca.offset + 2 * g)};
    };
    // The length is the distance to the next glyph's start. This works for the last glyph too, as
    // 'loca' has one entry more than there are glyphs. A glyph without an outline gets length 0.
    return {glyf.offset + at(glyph), at(glyph + 1) - at(glyph)};
}

class PlatformTextFont : public ::testing::Test {
protected:
    PlatformTextFont() {
        Warnings().clear();
        Log::SetSink(&CaptureWarnings);
    }
    ~PlatformTextFont() override { Log::SetSink(nullptr); }

    // Writes bytes as assets/Fonts/<name>.ttf under a scratch assets root.
    void WriteFont(const std::string& name, const Bytes& bytes) {
        std::filesystem::create_directories(scratch.Path() / "Fonts");
        // Opening truncates an older file of that name, and the stream closes on return, so a load
        // right after the call sees the complete new bytes.
        std::ofstream out(scratch.Path() / "Fonts" / (name + ".ttf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    TestWorld world{false};
    TempDir scratch;
};

TEST_F(PlatformTextFont, MetricsComeFromTheFontAndScaleWithSize) {
    const auto font = Font::Load("Fonts/DejaVuSans");
    EXPECT_GT(font->Ascent(48), 0.0f);
    EXPECT_LT(font->Descent(48), 0.0f);
    EXPECT_GE(font->LineGap(48), 0.0f);
    // Descent is negative, below the baseline, so subtracting it adds to the height.
    EXPECT_FLOAT_EQ(font->LineHeight(48), font->Ascent(48) - font->Descent(48) + font->LineGap(48));
    // Sizes are em sizes: ascent and descent of DejaVu Sans span a little more than one em.
    EXPECT_GT(font->LineHeight(48), 48.0f);
    EXPECT_LT(font->LineHeight(48), 60.0f);
    EXPECT_FLOAT_EQ(font->Ascent(96), 2 * font->Ascent(48));
    EXPECT_FLOAT_EQ(font->Advance('W', 96), 2 * font->Advance('W', 48));

    EXPECT_GT(font->Advance('W', 48), font->Advance('i', 48));
    EXPECT_GT(font->Advance(' ', 48), 0.0f);
    // Negative kerning pulls the pair together.
    EXPECT_LT(font->Kerning('A', 'V', 48), 0.0f);
    EXPECT_LT(font->Kerning('T', 'o', 48), 0.0f);
    EXPECT_FLOAT_EQ(font->Kerning('A', 'V', 96), 2 * font->Kerning('A', 'V', 48));

    const auto bold = Font::Load("Fonts/DejaVuSans-Bold");
    EXPECT_NE(bold->Id(), font->Id());
    EXPECT_GT(bold->Advance('a', 48), font->Advance('a', 48));
}

TEST_F(PlatformTextFont, LoadingIsCachedByFile) {
    const auto font = Font::Load("Fonts/DejaVuSans");
    EXPECT_EQ(Font::Load("Fonts/DejaVuSans"), font);
    // The name with and without its extension must lead to the same cache entry.
    EXPECT_EQ(Font::Load("Fonts/DejaVuSans.ttf"), font);
    EXPECT_EQ(font->Label(), "assets/Fonts/DejaVuSans.ttf");
    Font::ClearCache();
    // The old font is still held here, so a freshly loaded one cannot share its address.
    EXPECT_NE(Font::Load("Fonts/DejaVuSans"), font);
}

TEST_F(PlatformTextFont, MissingGlyphsFallBackToTheReplacementGlyph) {
    const auto font = Font::Load("Fonts/DejaVuSans");
    ASSERT_TRUE(font->HasGlyph(0xFFFD));
    EXPECT_FALSE(font->HasGlyph(0x10FFFD)); // private use, in no font we ship
    EXPECT_EQ(font->GlyphFor(0x10FFFD), font->GlyphFor(0xFFFD));
    // Glyph 0 is the font's own missing-glyph entry; the fallback must be the real U+FFFD glyph
    // instead.
    EXPECT_NE(font->GlyphFor(0xFFFD), 0u);
    EXPECT_FLOAT_EQ(font->Advance(0x10FFFD, 40), font->Advance(0xFFFD, 40));
    EXPECT_NE(font->GlyphFor(0xE9), font->GlyphFor(0xFFFD)); // é is there
}

TEST_F(PlatformTextFont, MissingFileIsReportedWithItsPath) {
    try {
        Font::Load("Fonts/NoSuchFont");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), "assets/Fonts/NoSuchFont.ttf");
        EXPECT_THAT(e.what(), HasSubstr((Assets::Root() / "Fonts/NoSuchFont.ttf").generic_string()));
        EXPECT_THAT(e.Message(), HasSubstr("not found"));
    }
    // Names that climb out of the root, start with a slash or contain an empty path segment are
    // refused, even where the file system might find a file for them.
    for (const char* name : {"", "../Fonts/DejaVuSans", "/Fonts/DejaVuSans", "Fonts//DejaVuSans"})
        EXPECT_THROW(Font::Load(name), AssetError) << name;
}

TEST_F(PlatformTextFont, BrokenFilesAreAssetErrorsThatSayWhatIsWrong) {
    const Bytes good = ReadShipped("DejaVuSans.ttf");
    // These positions stay valid in the patched copies, because a patch overwrites bytes in place
    // and moves nothing.
    const Span head = FindTable(good, "head"), hhea = FindTable(good, "hhea"), loca = FindTable(good, "loca"),
               cmap = FindTable(good, "cmap");
    auto patched = [&](const std::function<void(Bytes&)>& patch) {
        Bytes b = good;
        patch(b);
        return b;
    };
    // Keeps the first size bytes. A cut at 100 leaves (100 - 12) / 16 = 5.5 directory records, so
    // it ends in the middle of one.
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    // Finds the directory record, not the table itself. Overwriting the tag there hides the table
    // while its data stays in the file.
    auto tableTag = [&](const char* tag) {
        for (size_t i = 0; i < U16(good, 4); ++i)
            if (std::memcmp(&good[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
        return size_t{0};
    };
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    };
    const std::string text = "{ \"not\": \"a font\" }";
    const std::vector<Case> cases = {
        {"empty file", {}, "too short"},
        {"a text file", Bytes(text.begin(), text.end()), "not a TrueType font"},
        {"cut inside the directory", cut(100), "table directory"},
        {"cut inside the tables", cut(good.size() / 2), "runs past the end"},
        {"CFF outlines", patched([](Bytes& b) { std::memcpy(b.data(), "OTTO", 4); }), "CFF"},
        {"font collection", patched([](Bytes& b) { std::memcpy(b.data(), "ttcf", 4); }), "collection"},
        {"no character map", patched([&](Bytes& b) { std::memcpy(&b[tableTag("cmap")], "cmaq", 4); }),
         "no 'cmap' table"},
        {"damaged head", patched([&](Bytes& b) { PutU16(b, head.offset + 12, 0); }), "'head'"},
        {"zero units per em", patched([&](Bytes& b) { PutU16(b, head.offset + 18, 0); }), "units-per-em"},
        {"no horizontal metrics", patched([&](Bytes& b) { PutU16(b, hhea.offset + 34, 0); }), "'hhea'"},
        {"glyph locations out of order", patched([&](Bytes& b) { std::memset(&b[loca.offset + 4], 0xFF, 4); }),
         "glyph locations"},
        {"no Unicode character map", patched([&](Bytes& b) {
             // Character map records are 8 bytes each, starting at byte 4 of the table, with the
             // platform number first. Setting them all to 2 leaves none marked as Unicode (0) or
             // Windows (3).
             for (size_t i = 0; i < U16(b, cmap.offset + 2); ++i) PutU16(b, cmap.offset + 4 + 8 * i, 2);
         }),
         "no Unicode character map"},
    };
    Assets::SetRoot(scratch.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFont("Broken", c.bytes);
        // Every case uses the same file name, so nothing kept from the round before may answer for
        // this one.
        Font::ClearCache();
        try {
            Font::Load("Fonts/Broken");
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "assets/Fonts/Broken.ttf");
            EXPECT_THAT(e.Message(), HasSubstr(c.says));
        }
    }
    // The same file, whole, loads.
    WriteFont("Whole", good);
    // Shows that the scratch root and WriteFont work, so the errors above come from the damage and
    // not from the setup.
    EXPECT_NO_THROW(Font::Load("Fonts/Whole"));
}

TEST_F(PlatformTextFont, DamagedOutlinesAreDrawnBlankWithAWarning) {
    Bytes bytes = ReadShipped("DejaVuSans.ttf");
    // The undamaged font supplies the glyph numbers. They hold for the damaged copy as well, since
    // the patches touch outlines and not the character map.
    const auto clean = Font::FromBytes(bytes, "clean");
    const uint32_t eAcute = clean->GlyphFor(0xE9), a = clean->GlyphFor('A'), b = clean->GlyphFor('B');

    // é is built from components: make it contain itself.
    const Span compound = GlyphData(bytes, eAcute);
    // A negative contour count marks a glyph made of components.
    ASSERT_LT(static_cast<int16_t>(U16(bytes, compound.offset)), 0) << "expected a compound glyph";
    // After the 10-byte glyph header come two bytes of flags and then the first component's glyph
    // number, at byte 12. Pointing it at the glyph itself would make a naive reader recurse
    // without end.
    PutU16(bytes, compound.offset + 12, eAcute);
    // A claims more instructions than it has bytes.
    const Span simple = GlyphData(bytes, a);
    const uint32_t contours = U16(bytes, simple.offset);
    ASSERT_LT(contours, 0x8000u) << "expected a simple glyph";
    // The instruction count follows the header and one two-byte end point per contour: with two
    // contours it is at 10 + 4 = 14.
    PutU16(bytes, simple.offset + 10 + 2 * contours, 0xFFFF);

    const auto font = Font::FromBytes(bytes, "damaged");
    FontAtlas atlas;
    EXPECT_TRUE(atlas.Get(*font, eAcute).Blank());
    EXPECT_TRUE(atlas.Get(*font, a).Blank());
    EXPECT_FALSE(atlas.Get(*font, b).Blank());
    // One warning for each damaged glyph, and none for B.
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_THAT(Warnings().front(), HasSubstr("damaged: glyph"));

    // Text using them still lays out, with their advances.
    TextLayout layout;
    // The literal is split because a hex escape takes in every hex digit after it: written
    // together, the B would become part of \xA9.
    layout.Layout("A\xC3\xA9"
                  "B",
                  *font, TextSettings{}, {400, 100}, atlas);
    // The single quad is B's; the blank glyphs add width but nothing to draw.
    EXPECT_EQ(layout.Quads().size(), 1u);
    EXPECT_GT(layout.PreferredWidth(), font->Advance('B', 36) * 2);
}

// Random damage to the tables the text engine reads must end in an AssetError or a
// font that lays text out; the sanitizers catch any read outside the file.
TEST_F(PlatformTextFont, RandomDamageNeverCrashes) {
    const Bytes good = ReadShipped("DejaVuSans.ttf");
    const auto clean = Font::FromBytes(good, "clean");
    const std::string sample = "AV\xC3\x89\xC3\xA9 To \xF0\x9F\x98\x80\nWij";
    // The first region is the file header with the whole table directory, so offsets and lengths
    // of tables get damaged too.
    std::vector<Span> regions = {{0, 12 + 16 * size_t{U16(good, 4)}}};
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "cmap", "kern", "GPOS"})
        regions.push_back(FindTable(good, tag));
    // The loop also visits the literal's closing zero, so the glyph for code point 0 joins the
    // list.
    for (char32_t c : U"AV\u00C9\u00E9TWoij\U0001F600") regions.push_back(GlyphData(good, clean->GlyphFor(c)));

    // A fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 rng(20240601);
    FontAtlas::Settings small;
    small.pageSize = 256;
    small.baseSize = 16;
    small.spread = 2;
    int loaded = 0, refused = 0;
    for (int round = 0; round < 200; ++round) {
        Bytes bytes = good;
        const Span region = regions[rng() % regions.size()];
        // A glyph without an outline has an empty region, and taking a remainder by zero below
        // would be undefined. Such a round counts as neither loaded nor refused.
        if (region.length == 0) continue;
        // Writes one to four random bytes; they may hit the same place or happen to equal the old
        // value.
        for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips)
            bytes[region.offset + rng() % region.length] = static_cast<uint8_t>(rng());
        // Just AssetError is an accepted refusal; any other exception leaves the loop and fails
        // the test.
        try {
            const auto font = Font::FromBytes(std::move(bytes), "fuzz");
            FontAtlas atlas(small);
            TextLayout layout;
            TextSettings settings;
            settings.bestFit = true;
            layout.Layout(sample, *font, settings, {300, 120}, atlas);
            EXPECT_GE(layout.LineCount(), 1u);
            ++loaded;
        } catch (const AssetError&) {
            ++refused;
        }
    }
    // Both outcomes must occur, or the damage would be too harsh or too mild to exercise one of
    // the two paths.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
