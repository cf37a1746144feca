/*
 * Checks decoding, encoding, UTF-16 counting, truncation and backspacing of UTF-8 text. The
 * functions are tested against each other as well as against fixed tables: the decoded characters
 * give the expected count and the expected sanitized bytes, and truncated text has to be valid and
 * within its limit when measured again. Ill-formed bytes run through several of the tests, since
 * every function has to agree on how many characters they make.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/UI/Text/Utf8.h"

using namespace Platform::UI;
using ::testing::ElementsAreArray;

namespace {

constexpr char32_t Bad = Utf8::Replacement;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(PlatformTextUtf8, EachIllFormedSubsequenceBecomesOneReplacement) {
    // Bytes that begin a valid sequence but break off share one replacement, so F0 9F 98 before x
    // gives one. A byte that cannot continue what came before starts anew: after ED the second
    // byte may go up to 9F only, so ED A0 80 gives three. The NUL case passes a length, because a
    // string built from a bare literal would end at the NUL.
    const std::vector<DecodeCase> cases = {
        {"well formed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'a', 0xE9, 0x20AC, 0x1F600}},
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', Bad, U'b'}},
        {"two stray continuations", "\x80\xBF", {Bad, Bad}},
        {"lead byte at the end", "ab\xC3", {U'a', U'b', Bad}},
        {"lead byte before ASCII", "\xC3(", {Bad, U'('}},
        {"truncated four-byte sequence", "\xF0\x9F\x98x", {Bad, U'x'}},
        {"overlong two-byte slash", "\xC0\xAF", {Bad, Bad}},
        {"overlong three-byte", "\xE0\x80\xAF", {Bad, Bad, Bad}},
        {"encoded surrogate", "\xED\xA0\x80", {Bad, Bad, Bad}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}},
        {"never a lead byte",
         "\xF5\xFF"
         "a",
         {Bad, Bad, U'a'}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"encoded replacement is kept", "\xEF\xBF\xBD", {Bad}},
        {"NUL is a character", std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u32string decoded = Utf8::Decode(c.bytes);
        EXPECT_EQ(decoded, c.expected);
        EXPECT_EQ(Utf8::CodePointCount(c.bytes), c.expected.size());
        // Sanitizing writes exactly the decoded characters, and the result is valid.
        const std::string clean = Utf8::Sanitize(c.bytes);
        EXPECT_EQ(clean, Utf8::Encode(c.expected));
        EXPECT_TRUE(Utf8::IsValid(clean));
    }
    EXPECT_TRUE(Utf8::IsValid("h\xC3\xA9llo \xF0\x9F\x98\x80"));
    EXPECT_FALSE(Utf8::IsValid("h\xC3llo"));
}

TEST(PlatformTextUtf8, EncodingRoundTripsAtEveryLengthBoundary) {
    const std::u32string points = {0, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF};
    const std::string bytes = Utf8::Encode(points);
    // One term for each code point above, 29 bytes in all. The points sit on both sides of each
    // change of length, and D7FF and E000 enclose the surrogates, which have no encoding.
    EXPECT_EQ(bytes.size(), 1u + 1 + 2 + 2 + 3 + 3 + 3 + 3 + 3 + 4 + 4);
    EXPECT_EQ(Utf8::Decode(bytes), points);
    // What cannot be encoded is written as the replacement character.
    EXPECT_EQ(Utf8::Encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(0x110000), "\xEF\xBF\xBD");
}

TEST(PlatformTextUtf8, Utf16LengthCountsSupplementaryCharactersTwice) {
    struct Case {
        std::string text;
        size_t units;
    };
    // Code points up to U+FFFF count as one unit and those above as two. What the reader sees as
    // one character does not matter: e with a combining accent counts 2, and a thumb with a skin
    // tone counts 2 + 2 = 4.
    const std::vector<Case> cases = {
        {"", 0},
        {"Vorad", 5},
        {"\xC3\xA9t\xC3\xA9", 3},                // été, precomposed
        {"e\xCC\x81", 2},                        // e + combining acute
        {"\xF0\x9F\x98\x80", 2},                 // one emoji
        {"a\xF0\x9F\x98\x80\xC3\xA9", 4},        // a, emoji, é
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4}, // thumbs up with a skin tone
        {"\xFF"
         "a",
         2}, // an invalid byte counts as its replacement
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Utf16Length(c.text), c.units) << c.text;
}

TEST(PlatformTextUtf8, TruncationNeverSplitsACodePointOrASurrogatePair) {
    const std::string text = "a\xF0\x9F\x98\x80\xC3\xA9z"; // a, emoji (2 units), é, z
    struct Case {
        size_t units;
        std::string expected;
    };
    // The running totals after each character are 1, 3, 4 and 5. A limit of 2 falls inside the
    // emoji, so the cut goes back to 1 and the result is shorter than the limit allows.
    const std::vector<Case> cases = {
        {0, ""},
        {1, "a"},
        {2, "a"}, // the emoji needs both of its units
        {3, "a\xF0\x9F\x98\x80"},
        {4, "a\xF0\x9F\x98\x80\xC3\xA9"},
        {5, text},
        {100, text},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::TruncateToUtf16Length(text, c.units), c.expected) << c.units;

    // Every cut of a mixed text is a valid prefix within the limit.
    const std::string mixed = "\xC3\xA9\xF0\x9F\x98\x80x\xE2\x82\xAC\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
    // The limit runs up to and including the full length of 9 units, so both the empty and the
    // uncut result are covered. A cut may part the thumb from its skin tone, because whole code
    // points are kept, not whole visible characters.
    for (size_t n = 0; n <= Utf8::Utf16Length(mixed); ++n) {
        const std::string_view cut = Utf8::TruncateToUtf16Length(mixed, n);
        EXPECT_TRUE(Utf8::IsValid(cut)) << n;
        EXPECT_LE(Utf8::Utf16Length(cut), n);
        EXPECT_EQ(mixed.substr(0, cut.size()), cut);
    }
}

TEST(PlatformTextUtf8, BackspaceRemovesWholeCodePoints) {
    std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
    std::vector<std::string> seen;
    while (Utf8::RemoveLastCodePoint(text)) seen.push_back(text);
    // The bytes removed are 4, 2 and 1. The call that empties the string still returns true, so ""
    // is recorded, and the next one returns false and ends the loop.
    EXPECT_THAT(seen, ElementsAreArray({"a\xC3\xA9", "a", ""}));
    EXPECT_FALSE(Utf8::RemoveLastCodePoint(text));

    // A broken tail goes as the one replacement it decodes to.
    std::string broken = "ab\xF0\x9F\x98";
    // The three bytes from offset 2 are a cut-off four-byte sequence, which decodes to one
    // replacement, so one backspace has to remove them together.
    EXPECT_EQ(Utf8::LastCodePointStart(broken), 2u);
    Utf8::RemoveLastCodePoint(broken);
    EXPECT_EQ(broken, "ab");
}

} // namespace
