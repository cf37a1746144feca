/*
 * Holds a colour as four floats and reads it from hex text, returning nothing when the text is
 * malformed.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

// Linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Compares the floats exactly, without tolerance.
    friend bool operator==(const Color&, const Color&) = default;

    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text) {
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        if (text[0] != '#') return std::nullopt;
        // Alpha starts at 255, so the six-digit form is opaque.
        uint32_t v[4] = {0, 0, 0, 255};
        // Seven characters give three passes, nine give four.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            uint32_t byte = 0;
            for (size_t k = 0; k < 2; ++k) {
                const char c = text[1 + i * 2 + k];
                uint32_t d;
                if (c >= '0' && c <= '9')
                    d = static_cast<uint32_t>(c - '0');
                else if (c >= 'a' && c <= 'f')
                    d = static_cast<uint32_t>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F')
                    d = static_cast<uint32_t>(c - 'A' + 10);
                else
                    return std::nullopt;
                // The first digit is the high one: "80" gives 8 * 16 + 0 = 128, or about 0.502
                // after the division.
                byte = byte * 16 + d;
            }
            v[i] = byte;
        }
        return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    }
};

} // namespace Platform
