/*
 * Turns UTF-8 bytes into code points and back. Next is the only decoder: decoding, validation,
 * sanitizing, counting and truncating call it in a loop from the first byte, so they share its
 * boundaries. Those loops end because Next moves pos forward while any text is left. Append is the
 * only encoder, and both Encode overloads and Sanitize write through it.
 */
#include "Platform/UI/Text/Utf8.h"

namespace Platform::UI {

namespace {
bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }
} // namespace

char32_t Utf8::Next(std::string_view text, size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return Replacement;
    }
    // Plain char may be signed; without the cast a byte such as 0xE2 would be negative and pass
    // the ASCII test below.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // Length and range of the second byte for each lead byte (Unicode table 3-7):
    // the narrowed ranges rule out overlong forms, surrogates and values past U+10FFFF.
    int length;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t value;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        // Lands here for a stray continuation byte (80..BF) and for C0, C1 and F5..FF, which start
        // no well-formed sequence. One byte is consumed.
        ++pos;
        return Replacement;
    }
    size_t at = pos + 1;
    for (int i = 1; i < length; ++i, ++at) {
        if (at >= text.size()) {
            // Text that ends inside a sequence gives one U+FFFD for the whole tail: E2 82 at the
            // end yields one, not two.
            pos = at;
            return Replacement;
        }
        const auto c = static_cast<unsigned char>(text[at]);
        // Only the second byte has a narrowed range. ED A0 80 fails at A0 (above 9F), so ED is
        // replaced alone, then A0 and 80 as stray bytes: three U+FFFD.
        if (!InRange(c, i == 1 ? lo : 0x80, i == 1 ? hi : 0xBF)) {
            // The bytes read so far are one ill-formed subsequence; c starts the next.
            pos = at;
            return Replacement;
        }
        // Each continuation byte adds six bits. E2 82 AC: 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (c & 0x3Fu);
    }
    pos = at;
    return value;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each step uses at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Must come before the length is chosen: the branches below then see only encodable values,
    // and four bytes suffice.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(char32_t cp) {
    std::string out;
    Append(out, cp);
    return out;
}

std::string Utf8::Encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) Append(out, cp);
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        // A well-formed U+FFFD is three bytes; a replaced subsequence is not.
        if (Next(text, pos) == Replacement && text.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    // Only a starting size: one bad byte becomes three, so the result can outgrow the text.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) Append(out, Next(text, pos));
    return out;
}

size_t Utf8::CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
    return count;
}

size_t Utf8::Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) units += Next(text, pos) > 0xFFFF ? 2 : 1;
    return units;
}

std::string_view Utf8::TruncateToUtf16Length(std::string_view text, size_t maxUnits) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        units += Next(text, pos) > 0xFFFF ? 2 : 1;
        // Cuts at start, not pos, to leave out the code point that went over. With "a" and U+1F600
        // and a limit of 2, units goes 1, 3, and only "a" is returned.
        if (units > maxUnits) return text.substr(0, start);
    }
    return text;
}

size_t Utf8::LastCodePointStart(std::string_view text) {
    // Walking forward keeps the boundaries identical to decoding, even in ill-formed text.
    size_t last = 0;
    for (size_t pos = 0; pos < text.size();) {
        last = pos;
        Next(text, pos);
    }
    return last;
}

bool Utf8::RemoveLastCodePoint(std::string& text) {
    if (text.empty()) return false;
    text.resize(LastCodePointStart(text));
    return true;
}

} // namespace Platform::UI
