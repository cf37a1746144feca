#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Color.h"

namespace Platform::UI {

// A run of text between rich-text tags, with the style the tags give it.
struct RichTextSpan {
    std::string_view text; // points into the parsed text
    Color color;
    float sizeScale = 1; // multiple of the label's font size

    friend bool operator==(const RichTextSpan&, const RichTextSpan&) = default;
};

// Splits text at the tags <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N%>
// and their closers </color>, </size>. Tags nest; nested sizes multiply. Tag names are
// case-insensitive and values may be quoted. A malformed or unknown tag stays in the
// text as written; a closer with nothing open is dropped. Empty runs are left out.
// The spans point into text, which must outlive them.
std::vector<RichTextSpan> ParseRichText(std::string_view text, Color baseColor);
// The same, reusing out's storage.
void ParseRichText(std::string_view text, Color baseColor, std::vector<RichTextSpan>& out);
// A temporary string would leave the spans dangling.
template <class S>
requires std::same_as<S, std::string> std::vector<RichTextSpan> ParseRichText(S&& text, Color baseColor)
= delete;

// red, green, blue, white, black, yellow, orange, purple, grey/gray, cyan, magenta
// (case-insensitive).
std::optional<Color> NamedColor(std::string_view name);

} // namespace Platform::UI
