/*
 * Loads TrueType fonts, answers metric queries at em sizes and draws glyphs as signed distance
 * fields. Load turns a name into a path, reads the bytes and passes them to FromBytes, whose
 * constructor checks the tables before stb_truetype sees the same buffer. Metrics and character
 * lookups go through tables_, while outlines are drawn through info_, which keeps pointing into
 * bytes_, so that buffer must not change while the font lives. RenderDistanceField repeats the
 * checks of DistanceFieldBox, and both must be given the same glyph, size and spread to agree.
 */
#include "Platform/UI/Text/Font.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <stb_truetype.h>

#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"

namespace Platform::UI {

namespace {

// Built on the first call, so it exists whatever order the statics of different files are
// initialized in.
std::map<std::string, std::shared_ptr<const Font>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Font>, std::less<>> cache;
    return cache;
}

// The initializer runs for its side effect; the bool only gives it a place to run at namespace
// scope.
const bool registered = [] {
    ProcessStatics::OnReset(&Font::ClearCache);
    return true;
}();

// Ids start at 1 and are not handed out again after ClearCache, so a reloaded font cannot pick up
// the atlas glyphs of its predecessor.
uint32_t NextId() {
    static uint32_t next = 0;
    return ++next;
}

// No real glyph is this many ems across; a bigger box means a damaged header, and
// would cost seconds to render.
constexpr float MaxGlyphEms = 8;

} // namespace

// The cache key is the full path with its extension, so "Menu" and "Menu.ttf" share one font.
// Every failure throws before the emplace, so a failed load is tried afresh next time.
std::shared_ptr<const Font> Font::Load(std::string_view name) {
    std::string file(name);
    if (!file.ends_with(".ttf")) file += ".ttf";
    const std::string label = "assets/" + file;
    if (!Assets::IsSafeName(file)) throw AssetError(label, "", "not a valid asset name");
    const std::filesystem::path path = Assets::Root() / file;
    const std::string key = path.generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(label, "", "font file not found at " + key);
    std::vector<uint8_t> bytes;
    // In one read where the size is known: a character at a time costs as much as a round.
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the stream cannot report a position, which sends the read to the
    // fallback below.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        // A file that came up shorter than its reported size leaves a tail of zeros, which this
        // cuts off. The short read also sets failbit and eofbit; clearing them leaves badbit as
        // the sign of a real read error.
        bytes.resize(static_cast<size_t>(in.gcount()));
        in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    } else {
        in.clear();
        in.seekg(0, std::ios::beg);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) throw AssetError(label, "", "font file could not be read at " + key);
    auto font = FromBytes(std::move(bytes), label);
    cache.emplace(key, font);
    return font;
}

// std::make_shared could not reach the private constructor, hence the plain new.
std::shared_ptr<const Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string label) {
    return std::shared_ptr<const Font>(new Font(std::move(bytes), std::move(label)));
}

// Drops only the cache's own references: a font held elsewhere lives on, and the next Load builds
// a separate object with a new id.
void Font::ClearCache() { Cache().clear(); }

Font::Font(std::vector<uint8_t> bytes, std::string label)
    : label_(std::move(label)), id_(NextId()), bytes_(std::move(bytes)), info_(std::make_unique<stbtt_fontinfo>()) {
    // stb_truetype does not range-check the offsets it finds in a file, so the tables are examined
    // before it parses them. An empty string means no problem was found.
    const std::string problem = tables_.Open(bytes_);
    if (!problem.empty()) throw AssetError(label_, "", "font " + problem);
    if (!stbtt_InitFont(info_.get(), bytes_.data(), 0)) throw AssetError(label_, "", "font could not be read");
    // Index 0 is the font's own missing-glyph shape, so replacement_ stays 0 when the font has
    // neither character.
    replacement_ = tables_.GlyphIndex(0xFFFD);
    if (replacement_ == 0) replacement_ = tables_.GlyphIndex('?');
    glyphs_.assign(CachedCharacters, NotLookedUp);
}

// Defined here because the unique_ptr needs the complete stbtt_fontinfo to delete it, and the
// header only declares that type.
Font::~Font() = default;

uint32_t Font::GlyphFor(char32_t cp) const {
    // The slot stores the result after the fallback, so a missing character is also searched for
    // just once. U+0041 uses slot 0x41; characters from U+2200 up are searched on each call.
    if (cp < CachedCharacters) {
        uint16_t& cached = glyphs_[cp];
        if (cached == NotLookedUp) {
            const uint32_t glyph = tables_.GlyphIndex(cp);
            cached = static_cast<uint16_t>(glyph != 0 ? glyph : replacement_);
        }
        return cached;
    }
    const uint32_t glyph = tables_.GlyphIndex(cp);
    return glyph != 0 ? glyph : replacement_;
}

float Font::Advance(char32_t cp, float size) const {
    return static_cast<float>(tables_.Advance(GlyphFor(cp))) * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(GlyphKerning(GlyphFor(left), GlyphFor(right))) * Scale(size);
}

int Font::GlyphKerning(uint32_t left, uint32_t right) const {
    // Both indices must fit 16 bits to share one key: left 3 and right 5 give 0x00030005. Pairs
    // without kerning are stored too, as 0.
    if (left > 0xFFFF || right > 0xFFFF) return 0;
    const uint32_t key = left << 16 | right;
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    const int value = std::clamp(tables_.Kerning(left, right), -32768, 32767);
    kerning_.emplace(key, static_cast<int16_t>(value));
    return value;
}

bool Font::DistanceFieldBox(uint32_t glyph, float pixelSize, int spread, FieldBox& box) const {
    // Written as a negated comparison so that a NaN size is refused as well.
    if (glyph >= tables_.GlyphCount() || !(pixelSize > 0)) return false;
    if (!tables_.OutlineIsSound(glyph)) {
        Log::Warning(label_, ": glyph ", glyph, " has a damaged outline; drawn blank");
        return false;
    }
    if (stbtt_IsGlyphEmpty(info_.get(), static_cast<int>(glyph))) return false;
    const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), static_cast<int>(glyph), scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return false;
    // Spread widens the box on all four sides: x0 = 2, x1 = 30 and spread 6 give left -4 and width
    // 40. It is filled in before the size check, so use it only when the result is true.
    box = FieldBox{x0 - spread, y0 - spread, x1 - x0 + 2 * spread, y1 - y0 + 2 * spread};
    const float largest = MaxGlyphEms * pixelSize + static_cast<float>(2 * spread);
    if (static_cast<float>(box.width) > largest || static_cast<float>(box.height) > largest) {
        Log::Warning(label_, ": glyph ", glyph, " is implausibly large; drawn blank");
        return false;
    }
    return true;
}

bool Font::RenderDistanceField(uint32_t glyph, float pixelSize, int spread, uint8_t* dst, size_t stride) const {
    FieldBox box;
    if (!DistanceFieldBox(glyph, pixelSize, spread, box)) return false;
    const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
    int width = 0, height = 0, left = 0, top = 0;
    // The step per pixel is 128 / spread, so spread 6 loses about 21.3 a pixel and reaches 0 six
    // pixels outside the outline.
    unsigned char* field = stbtt_GetGlyphSDF(info_.get(), scale, static_cast<int>(glyph), spread, 128,
                                             128.0f / static_cast<float>(spread), &width, &height, &left, &top);
    if (!field) return false;
    // The caller reserved room from DistanceFieldBox, so a field of another size or position is
    // not copied; it could write past that area.
    const bool fits = width == box.width && height == box.height && left == box.left && top == box.top;
    if (fits) {
        for (int row = 0; row < height; ++row)
            std::memcpy(dst + static_cast<size_t>(row) * stride, field + static_cast<size_t>(row) * width, width);
    }
    stbtt_FreeSDF(field, nullptr);
    return fits;
}

} // namespace Platform::UI
