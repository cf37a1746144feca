#pragma once

#include "Platform/Color.h"

namespace Platform::UI {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// What happens to lines below the box: drawn anyway, or left out (the first line is
// always kept, so a box that is too small still shows that it holds text).
enum class TextOverflow { Overflow, Truncate };

// How a label lays out its text.
struct TextSettings {
    float fontSize = 36; // em size in canvas units
    Color color;         // before rich-text tags
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;      // at spaces, breaking words longer than the box
    float lineSpacing = 1; // multiple of the font's line height
    TextOverflow overflow = TextOverflow::Overflow;
    bool bestFit = false; // shrink the font size, down to minFontSize, until the text fits
    float minFontSize = 10;
    bool richText = true;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

} // namespace Platform::UI
