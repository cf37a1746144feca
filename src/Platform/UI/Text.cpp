/*
 * Lays out a string as glyph quads and adds them to a draw list, redoing the layout only when
 * something it depends on changed. Setters raise version_, and EnsureLayout compares it, the box,
 * the colour and the atlas generation with those the cached layout_ was made from. Populate and
 * CurrentLayout both go through it after updating lastRect_, which ToLocal needs. Sizes for layout
 * groups are measured in measure_, so asking for them leaves the cached quads alone.
 */
#include "Platform/UI/Text.h"

#include <cmath>

#include "Platform/AssetError.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/FontAtlas.h"
#include "Platform/UI/UIDrawList.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(Text);

namespace {
// Both helpers need Alignment listed row by row, three to a row, in the order of the target enums:
// value 5 is column 2, row 1.
HorizontalAlignment HorizontalOf(Alignment a) { return static_cast<HorizontalAlignment>(static_cast<int>(a) % 3); }
VerticalAlignment VerticalOf(Alignment a) { return static_cast<VerticalAlignment>(static_cast<int>(a) / 3); }
float Clean(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
} // namespace

void Text::Changed() {
    ++version_;
    // Only a fitter on this label or a group around it reads its size.
    GameObject* o = gameObject();
    if (!o) return;
    if (o->GetComponent<ContentSizeFitter>() || (o->Parent() && o->Parent()->GetComponent<LayoutGroup>()))
        Canvas::MarkLayoutDirty();
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Changed();
}

void Text::SetFont(std::string_view name) {
    if (name == fontName_ && font_) return;
    try {
        // Loading comes first: if it throws, the old font and name are still in place.
        font_ = Font::Load(name);
        fontName_.assign(name);
        fontFailed_ = false;
        Changed();
    } catch (const AssetError& e) {
        Log::Error("text on '", gameObject() ? gameObject()->Name() : std::string("?"), "': ", e.what());
    }
}

void Text::SetFontSize(float size) {
    size = std::max(Clean(size, 0), 0.0f);
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    Changed();
}

void Text::SetAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    settings_.horizontal = HorizontalOf(alignment);
    settings_.vertical = VerticalOf(alignment);
    // Alignment is taken not to change the sizes reported to groups, so no layout pass is asked
    // for.
    ++version_;
}

void Text::SetWrap(bool wrap) {
    if (wrap == settings_.wrap) return;
    settings_.wrap = wrap;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    spacing = Clean(spacing, 1);
    if (spacing == settings_.lineSpacing) return;
    settings_.lineSpacing = spacing;
    Changed();
}

void Text::SetTruncate(bool truncate) {
    const TextOverflow mode = truncate ? TextOverflow::Truncate : TextOverflow::Overflow;
    if (mode == settings_.overflow) return;
    settings_.overflow = mode;
    ++version_;
}

void Text::SetBestFit(bool bestFit, float minFontSize) {
    // Equal values are not filtered out here, so a call costs a new layout even when nothing
    // differs.
    settings_.bestFit = bestFit;
    settings_.minFontSize = std::max(Clean(minFontSize, 0), 0.0f);
    Changed();
}

void Text::SetRichText(bool richText) {
    if (richText == settings_.richText) return;
    settings_.richText = richText;
    Changed();
}

const Font* Text::GetFont() {
    // After a failed load this returns null without trying again, until SetFont or Serialize loads
    // a font.
    if (font_ || fontFailed_) return font_.get();
    try {
        font_ = Font::Load(fontName_);
    } catch (const AssetError& e) {
        // Once: a label without a font draws nothing rather than failing every frame.
        fontFailed_ = true;
        Log::Error("text on '", gameObject() ? gameObject()->Name() : std::string("?"), "': ", e.what());
    }
    return font_.get();
}

void Text::EnsureLayout(glm::vec2 boxSize) {
    const Font* font = GetFont();
    if (!font) return;
    FontAtlas& atlas = FontAtlas::Shared();
    // The colour counts because the quads carry it, and the generation because they hold atlas
    // coordinates that go stale when the atlas is cleared. layoutVersion_ starts at 0 and version_
    // at 1, so the first call lays out.
    if (layoutVersion_ == version_ && layoutBox_ == boxSize && layoutColor_ == color_ &&
        layoutAtlas_ == atlas.Generation())
        return;
    settings_.color = color_;
    layout_.Layout(text_, *font, settings_, boxSize, atlas);
    layoutVersion_ = version_;
    layoutBox_ = boxSize;
    layoutColor_ = color_;
    // Rendering new glyphs may not clear the atlas, but a full one is cleared.
    layoutAtlas_ = atlas.Generation();
}

const TextLayout& Text::CurrentLayout() {
    if (UIRect* r = GetRect()) lastRect_ = r->LocalRect();
    EnsureLayout(lastRect_.size);
    return layout_;
}

// Flips y: with a rectangle from (-50, -10) to (50, 10), box point (5, 3) becomes (-45, 7).
glm::vec2 Text::ToLocal(glm::vec2 p) const { return {lastRect_.min.x + p.x, lastRect_.Max().y - p.y}; }

void Text::CaretAt(size_t byteOffset, glm::vec2& bottom, float& height) {
    // CurrentLayout also refreshes lastRect_, so it must run before ToLocal.
    const TextLayout::Caret caret = CurrentLayout().CaretAt(byteOffset);
    height = caret.height;
    bottom = ToLocal({caret.top.x, caret.top.y + caret.height});
}

bool Text::GetLayoutSizes(int axis, glm::vec2 rectSize, LayoutSizes& out) {
    const Font* font = GetFont();
    if (!font) return false;
    settings_.color = color_;
    // The wrapped height depends on the width in rectSize, so the width must be settled before
    // axis 1 is asked for.
    measure_.Measure(text_, *font, settings_, rectSize);
    out.min = 0;
    out.preferred = axis == 0 ? measure_.PreferredWidth() : measure_.PreferredHeight();
    out.flexible = -1;
    return true;
}

void Text::Populate(UIDrawList& list, const DrawContext& ctx) {
    lastRect_ = ctx.rect;
    EnsureLayout(ctx.rect.size);
    if (!font_) return;
    const auto quads = layout_.Quads();
    size_t i = 0;
    // One command per run of quads on the same atlas page.
    while (i < quads.size()) {
        const uint32_t page = quads[i].page;
        UIDrawCommand& cmd = list.BeginCommand(UIDrawKind::Glyphs, {}, InstanceID());
        cmd.font = font_.get();
        cmd.atlasPage = static_cast<int>(page);
        cmd.clipped = ctx.clipped;
        cmd.clip = ctx.clip;
        // Advances the outer i by at least one quad, so the outer loop ends. Pages 0, 0, 1, 0 give
        // three commands, which keeps the quads in order.
        for (; i < quads.size() && quads[i].page == page; ++i) {
            const GlyphQuad& q = quads[i];
            Color c = q.color;
            // c is a copy, so the fade does not build up in the cached quads.
            c.a *= ctx.alpha;
            // Box y runs down, so q.max.y is the lower edge. corners and uvs both go lower left,
            // upper left, upper right, lower right and must stay paired.
            const glm::vec2 lo = ToLocal({q.min.x, q.max.y}), hi = ToLocal({q.max.x, q.min.y});
            const glm::vec2 corners[4] = {ctx.toCanvas.Apply(lo), ctx.toCanvas.Apply({lo.x, hi.y}),
                                          ctx.toCanvas.Apply(hi), ctx.toCanvas.Apply({hi.x, lo.y})};
            const glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax};
            list.AddQuad(corners, uvs, c);
        }
        list.EndCommand();
    }
}

void Text::Serialize(FieldReader& r) {
    Graphic::Serialize(r);
    // Starts from the current mode, so data without the field keeps it.
    std::string overflow = Truncate() ? "Truncate" : "Overflow";
    r.Optional("text", text_)
        .Optional("font", fontName_)
        .Optional("fontSize", settings_.fontSize)
        .Optional("alignment", alignment_)
        .Optional("wrap", settings_.wrap)
        .Optional("lineSpacing", settings_.lineSpacing)
        .Optional("overflow", overflow)
        .Optional("bestFit", settings_.bestFit)
        .Optional("minFontSize", settings_.minFontSize)
        .Optional("richText", settings_.richText);
    if (overflow == "Truncate")
        settings_.overflow = TextOverflow::Truncate;
    else if (overflow == "Overflow")
        settings_.overflow = TextOverflow::Overflow;
    else
        r.FailAt(r.ChildPath("overflow"), "overflow must be \"Overflow\" or \"Truncate\"");
    if (!(settings_.fontSize >= 0)) r.FailAt(r.ChildPath("fontSize"), "fontSize cannot be negative");
    if (!(settings_.minFontSize >= 0)) r.FailAt(r.ChildPath("minFontSize"), "minFontSize cannot be negative");
    // The fields were written without the setters, so the values SetAlignment derives, and then
    // the version, are brought up to date here.
    settings_.horizontal = HorizontalOf(alignment_);
    settings_.vertical = VerticalOf(alignment_);
    try {
        font_ = Font::Load(fontName_);
        fontFailed_ = false;
    } catch (const AssetError& e) {
        r.FailAt(r.ChildPath("font"), e.what());
    }
    ++version_;
    Canvas::MarkLayoutDirty();
}

} // namespace Platform::UI
