/*
 * Splits marked-up text into runs of one color and size, without copying any characters.
 * ParseRichText walks the bytes and calls ReadTag at each '<'; a recognized tag ends the current
 * run, changes the style and is skipped, and anything else stays in the run as text. Open colors
 * and sizes are kept on two separate fixed stacks, so parsing allocates nothing beyond the output
 * vector.
 */
#include "Platform/UI/Text/RichTextSpan.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Platform::UI {

namespace {

// Deeper nesting than this is treated as literal text rather than growing a stack.
constexpr size_t MaxDepth = 32;
// No valid tag is longer; stops a stray '<' from scanning a whole paragraph.
constexpr size_t MaxTagLength = 64;
// Limits on the product of nested sizes, so that deep nesting cannot drive it to zero or infinity:
// three nested 1% tags stop at 0.001.
constexpr float MinScale = 0.001f, MaxScale = 1000;

// Folds ASCII only and ignores the locale; bytes of multi-byte UTF-8 characters pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Unquote(std::string_view value) {
    // Both quotes must be there. A lone one stays in the value, which then fails to parse and
    // leaves the tag as text.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// "50%" or "12.5%": a positive number of percent, at most 1000%.
std::optional<float> ParsePercent(std::string_view value) {
    // Parsed by hand so that signs, exponents and the locale's decimal comma play no part. "12.5%"
    // goes 1, 12, then 12 + 5 * 0.1 = 12.5, and returns 0.125.
    if (value.size() < 2 || value.back() != '%') return std::nullopt;
    value.remove_suffix(1);
    double number = 0, unit = 1;
    bool digits = false, point = false;
    for (char c : value) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                unit /= 10;
                number += (c - '0') * unit;
            } else {
                number = number * 10 + (c - '0');
                if (number > 100000) return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    // The digits flag catches "." and an empty quoted number, which would otherwise pass through
    // as zero.
    if (!digits || number <= 0 || number > 100 * MaxScale) return std::nullopt;
    return static_cast<float>(number / 100);
}

enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize };

// ReadTag sets length for any closed <...>, even one it does not know, so length means something
// to the caller only when kind is not None.
struct Tag {
    TagKind kind = TagKind::None;
    size_t length = 0;
    Color color;
    float scale = 1;
};

// The tag starting at text[at] == '<', if it is one we know.
Tag ReadTag(std::string_view text, size_t at) {
    Tag tag;
    const size_t limit = std::min(text.size(), at + MaxTagLength);
    size_t close = at + 1;
    while (close < limit && text[close] != '>' && text[close] != '<') ++close;
    // Another '<' ends the search, so in "a < b <color=red>" the first one is text and the second
    // still gets its own try.
    if (close >= limit || text[close] != '>') return tag;
    const std::string_view body = text.substr(at + 1, close - at - 1);
    tag.length = close - at + 1;
    if (EqualsNoCase(body, "/color")) {
        tag.kind = TagKind::CloseColor;
    } else if (EqualsNoCase(body, "/size")) {
        tag.kind = TagKind::CloseSize;
    } else if (StartsWithNoCase(body, "color=")) {
        const std::string_view value = Unquote(body.substr(6));
        // A bad hex value or an unknown name leaves kind at None, and the whole tag is then shown
        // as written.
        auto color = value.starts_with('#') ? Color::FromHex(value) : NamedColor(value);
        if (color) {
            tag.kind = TagKind::OpenColor;
            tag.color = *color;
        }
    } else if (StartsWithNoCase(body, "size=")) {
        if (auto scale = ParsePercent(Unquote(body.substr(5)))) {
            tag.kind = TagKind::OpenSize;
            tag.scale = *scale;
        }
    }
    return tag;
}

} // namespace

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        uint32_t rgb;
    };
    // Bright picks for a dark game screen ("green" is full green, not the dim web green).
    static constexpr std::array<Named, 12> names{{
        {"red", 0xFF0000},
        {"green", 0x00FF00},
        {"blue", 0x0000FF},
        {"white", 0xFFFFFF},
        {"black", 0x000000},
        {"yellow", 0xFFFF00},
        {"orange", 0xFFA500},
        {"purple", 0xA020F0},
        {"grey", 0x808080},
        {"gray", 0x808080},
        {"cyan", 0x00FFFF},
        {"magenta", 0xFF00FF},
    }};
    for (const Named& n : names) {
        if (!EqualsNoCase(n.name, name)) continue;
        // Each byte becomes a share of 255: 0xFFA500 gives 1, about 0.647 and 0, with full alpha.
        return Color{static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(n.rgb & 0xFF) / 255.0f, 1.0f};
    }
    return std::nullopt;
}

void ParseRichText(std::string_view text, Color baseColor, std::vector<RichTextSpan>& out) {
    out.clear();
    // Each opener saves the style it replaces and its closer restores it. With separate stacks,
    // color and size tags may overlap without nesting properly, as in
    // <color=red><size=50%></color></size>.
    std::array<Color, MaxDepth> colors;
    std::array<float, MaxDepth> scales;
    size_t colorDepth = 0, sizeDepth = 0;
    Color color = baseColor;
    float scale = 1;

    size_t runStart = 0;
    // Must be called before color or scale changes, since the pending text belongs to the old
    // style. Tags side by side leave runStart equal to end and produce no span.
    auto flush = [&](size_t end) {
        if (end > runStart) out.push_back({text.substr(runStart, end - runStart), color, scale});
    };

    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const Tag tag = ReadTag(text, i);
        bool applies = true;
        switch (tag.kind) {
        case TagKind::None:
            applies = false;
            break;
        case TagKind::OpenColor:
            applies = colorDepth < MaxDepth;
            break;
        case TagKind::OpenSize:
            applies = sizeDepth < MaxDepth;
            break;
        case TagKind::CloseColor:
        case TagKind::CloseSize:
            break; // an unmatched closer is dropped all the same
        }
        if (!applies) {
            // Moves one byte, not the whole tag, so the '<' stays in the run and a real tag
            // further on is still found.
            ++i;
            continue;
        }
        flush(i);
        switch (tag.kind) {
        case TagKind::OpenColor:
            colors[colorDepth++] = color;
            color = tag.color;
            break;
        case TagKind::CloseColor:
            if (colorDepth > 0) color = colors[--colorDepth];
            break;
        case TagKind::OpenSize:
            scales[sizeDepth++] = scale;
            // 50% inside 200% gives 2 * 0.5 = 1. The closer brings back the saved value rather
            // than dividing, so clamping and rounding leave no trace.
            scale = std::clamp(scale * tag.scale, MinScale, MaxScale);
            break;
        case TagKind::CloseSize:
            if (sizeDepth > 0) scale = scales[--sizeDepth];
            break;
        case TagKind::None:
            break;
        }
        i += tag.length;
        // The next run starts after the tag: in "a<color=red>b" the first run is byte 0, the tag
        // takes 11 bytes and the second run starts at 12.
        runStart = i;
    }
    flush(text.size());
}

std::vector<RichTextSpan> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<RichTextSpan> out;
    ParseRichText(text, baseColor, out);
    return out;
}

} // namespace Platform::UI
