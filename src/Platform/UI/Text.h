#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "Platform/UI/Alignment.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Text/TextSettings.h"

namespace Platform::UI {

class Font;

// A label: text with the tags <color=#RRGGBB>, <color=name> and <size=N%>, laid
// out in the rectangle (wrapped, aligned, optionally shrunk to fit) and drawn as
// glyph quads from the shared font atlas. The colour is that of untagged text.
// Asks layout groups for its unwrapped width and its height wrapped at its width.
class Text final : public Graphic {
public:
    static constexpr const char* DefaultFont = "Fonts/DejaVuSans";

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    const std::string& FontName() const { return fontName_; }
    // A font that cannot be loaded is logged and the old one kept.
    void SetFont(std::string_view name);
    float FontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    bool Wrap() const { return settings_.wrap; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool Truncate() const { return settings_.overflow == TextOverflow::Truncate; }
    void SetTruncate(bool truncate);
    bool BestFit() const { return settings_.bestFit; }
    void SetBestFit(bool bestFit, float minFontSize);
    bool RichText() const { return settings_.richText; }
    void SetRichText(bool richText);

    // The text as laid out in the current rectangle (for carets and tests).
    const TextLayout& CurrentLayout();
    // Where a caret before the character at a byte offset goes, in own space (y up):
    // the bottom of the caret line and its height.
    void CaretAt(size_t byteOffset, glm::vec2& bottom, float& height);
    // Box-local text coordinates (top-left origin, y down) to own space.
    glm::vec2 ToLocal(glm::vec2 boxPoint) const;

    void Populate(UIDrawList& list, const DrawContext& context) override;
    bool GetLayoutSizes(int axis, glm::vec2 rectSize, LayoutSizes& out) override;
    void Serialize(FieldReader& reader) override;

private:
    const Font* GetFont();
    void Changed();
    void EnsureLayout(glm::vec2 boxSize);

    std::string text_;
    std::string fontName_ = DefaultFont;
    std::shared_ptr<const Font> font_;
    bool fontFailed_ = false;
    Alignment alignment_ = Alignment::UpperLeft;
    TextSettings settings_;

    TextLayout layout_;
    TextLayout measure_;
    // What layout_ was made from.
    uint64_t version_ = 1, layoutVersion_ = 0;
    glm::vec2 layoutBox_{-1.0f};
    Color layoutColor_;
    uint64_t layoutAtlas_ = UINT64_MAX;
    Rect lastRect_;
};

} // namespace Platform::UI
