/*
 * Keeps glyph distance fields in square pages and hands out their quad sizes and texture
 * coordinates. Get looks a glyph up by font id and index, and on a miss Render asks the font for
 * its box, finds room in a page, has the font draw straight into the page's pixels and works out
 * the coordinates. Page indices hold until Clear, because pages are only appended.
 */
#include "Platform/UI/Text/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/Utf8.h"

namespace Platform::UI {

namespace {
const bool registered = [] {
    ProcessStatics::OnReset([] { FontAtlas::Shared().Clear(); });
    return true;
}();
} // namespace

FontAtlas::FontAtlas(const Settings& settings) : settings_(settings) {
    // Sane bounds keep a bad setting from making glyphs that can never fit.
    settings_.spread = std::clamp(settings_.spread, 1, 32);
    settings_.baseSize = std::clamp(settings_.baseSize, 4.0f, 256.0f);
    // A page must hold a glyph of two ems plus margins: base size 48 and spread 6 give at least 96
    // + 24 = 120 pixels.
    const int smallest = static_cast<int>(settings_.baseSize * 2) + 4 * settings_.spread;
    settings_.pageSize = std::clamp(settings_.pageSize, smallest, 8192);
    settings_.maxPages = std::max(settings_.maxPages, 1);
}

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::Glyph FontAtlas::Get(const Font& font, uint32_t glyph) {
    // Font 2 and glyph 5 give key 0x0000000200000005. Blank results are stored as well, so a glyph
    // that could not be drawn is not tried again until Clear.
    const uint64_t key = static_cast<uint64_t>(font.Id()) << 32 | glyph;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const Glyph rendered = Render(font, glyph);
    glyphs_.emplace(key, rendered);
    return rendered;
}

void FontAtlas::Prewarm(const Font& font, std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) Get(font, font.GlyphFor(Utf8::Next(utf8, pos)));
}

FontAtlas::Glyph FontAtlas::Render(const Font& font, uint32_t glyph) {
    Font::FieldBox box;
    if (!font.DistanceFieldBox(glyph, settings_.baseSize, settings_.spread, box)) return {};

    // Older pages first: small glyphs still fill their gaps.
    Page* page = nullptr;
    std::optional<glm::ivec2> at;
    for (auto& p : pages_) {
        if ((at = p->packer_.Insert(box.width, box.height))) {
            page = p.get();
            break;
        }
    }
    if (!page) {
        if (pages_.size() >= static_cast<size_t>(settings_.maxPages)) {
            if (!warnedFull_) Log::Warning("font atlas is full (", pages_.size(), " pages); new glyphs are blank");
            warnedFull_ = true;
            return {};
        }
        auto fresh = std::make_unique<Page>(settings_.pageSize);
        // The page joins pages_ only once the glyph has a place, so an oversized glyph does not
        // use up one of maxPages.
        at = fresh->packer_.Insert(box.width, box.height);
        if (!at) {
            Log::Warning(font.Label(), ": glyph ", glyph, " is larger than an atlas page; drawn blank");
            return {};
        }
        pages_.push_back(std::move(fresh));
        page = pages_.back().get();
    }

    const size_t stride = static_cast<size_t>(page->Width());
    uint8_t* dst = page->pixels_.data() + static_cast<size_t>(at->y) * stride + static_cast<size_t>(at->x);
    if (!font.RenderDistanceField(glyph, settings_.baseSize, settings_.spread, dst, stride)) return {};
    // Raised after the pixels are written, so a copy that compares versions picks up the new
    // glyph.
    ++page->version_;

    Glyph out;
    out.page = static_cast<uint32_t>(
        std::find_if(pages_.begin(), pages_.end(), [&](auto& p) { return p.get() == page; }) - pages_.begin());
    out.offset = {static_cast<float>(box.left), static_cast<float>(box.top)};
    out.size = {static_cast<float>(box.width), static_cast<float>(box.height)};
    const glm::vec2 pageSize{static_cast<float>(page->Width()), static_cast<float>(page->Height())};
    // A 40-pixel glyph at x = 0 of a 1024 page spans u from 0 to about 0.039.
    out.uvMin = glm::vec2(*at) / pageSize;
    out.uvMax = (glm::vec2(*at) + out.size) / pageSize;
    return out;
}

// Blank entries go too, so glyphs refused by a full atlas get another chance. New pages count
// their versions from 0 again, which is why generation_ has to rise for holders of old copies.
void FontAtlas::Clear() {
    pages_.clear();
    glyphs_.clear();
    warnedFull_ = false;
    ++generation_;
}

} // namespace Platform::UI
