#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::UI {

// UTF-8 helpers for text shown and typed in the interface. Decoding never fails:
// each maximal ill-formed subsequence (as Unicode defines it) becomes one U+FFFD,
// so every function here agrees on where code points start and end.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // The code point starting at pos; pos moves past it (by at least one byte).
    // At or past the end: U+FFFD, with pos left at the end.
    static char32_t Next(std::string_view text, size_t& pos);
    static std::u32string Decode(std::string_view text);

    // Surrogates and values above U+10FFFF are written as U+FFFD.
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    static bool IsValid(std::string_view text);
    // The text with every ill-formed sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);

    static size_t CodePointCount(std::string_view text);
    // Length in UTF-16 code units: code points above U+FFFF count two.
    static size_t Utf16Length(std::string_view text);
    // The longest prefix that is at most maxUnits UTF-16 units long. It ends on a
    // code point boundary, so neither a code point nor a surrogate pair is split.
    static std::string_view TruncateToUtf16Length(std::string_view text, size_t maxUnits);

    // Byte offset where the last code point starts (0 for empty text).
    static size_t LastCodePointStart(std::string_view text);
    // Backspace: drops the last code point; false when the text was empty.
    static bool RemoveLastCodePoint(std::string& text);
};

} // namespace Platform::UI
