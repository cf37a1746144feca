/*
 * Checks how ParseRichText turns a tagged string into spans of text with a colour and a size
 * scale. Most tests go through Parse, which copies the spans into an owning, printable form and
 * compares them with a whole expected list, so a wrong split fails as surely as a wrong style. The
 * others look at properties a table cannot show: bounded nesting, spans that point into the source
 * text, reuse of the output vector and which argument types compile.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/UI/Text/RichTextSpan.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// A base colour no tag produces, so a span left in it is recognisable.
const Color Base{0.25f, 0.5f, 0.75f, 1.0f};

// Dereferences the optional without a check, so it must be given only valid colour literals.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

// Owns its text, so it outlives the parsed string and compares by content. The scale is compared
// exactly. The stream operator lets a failed expectation print readable spans.
struct Span {
    std::string text;
    Color color;
    float scale = 1;
    friend bool operator==(const Span&, const Span&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Span& s) {
        return os << "{\"" << s.text << "\" " << s.color.r << "," << s.color.g << "," << s.color.b << "," << s.color.a
                  << " x" << s.scale << "}";
    }
};

std::vector<Span> Parse(std::string_view text) {
    std::vector<Span> out;
    for (const RichTextSpan& s : ParseRichText(text, Base)) out.push_back({std::string(s.text), s.color, s.sizeScale});
    return out;
}

// Asks whether the call compiles for an argument of type S. declval keeps the value category, so
// std::string stands for a temporary and const std::string& for a named string.
template <class S>
concept ParsesInto = requires {
    ParseRichText(std::declval<S>(), Color{});
};

struct Case {
    const char* name;
    const char* text;
    std::vector<Span> expected;
};

TEST(PlatformTextRich, TagsSplitTextIntoStyledSpans) {
    const Color red = Hex("#FF0000"), blue = Hex("#0000FF");
    // Three rules run through the table. A tag that is not accepted stays in the text and joins
    // the span around it. A closer with nothing to close is dropped but still splits the text,
    // hence two equal spans for "a</size>b". Colour and size nest independently, so closing the
    // colour first leaves the size at 0.5, and nested sizes multiply: 0.5 * 0.5 = 0.25.
    const std::vector<Case> cases = {
        {"plain", "Hello there", {{"Hello there", Base}}},
        {"empty", "", {}},
        {"hex colour", "a<color=#FF0000>b</color>c", {{"a", Base}, {"b", red}, {"c", Base}}},
        {"hex colour with alpha", "<color=#00ff0080>x</color>", {{"x", Hex("#00FF0080")}}},
        {"named colour", "<color=orange>x</color>", {{"x", Hex("#FFA500")}}},
        {"quoted value", "<color=\"red\">x", {{"x", red}}},
        {"tag names ignore case", "<COLOR=Red>x</Color>y", {{"x", red}, {"y", Base}}},
        {"size", "<size=50%>x</size>y", {{"x", Base, 0.5f}, {"y", Base}}},
        {"fractional size", "<size=12.5%>x", {{"x", Base, 0.125f}}},
        {"nested sizes multiply", "<size=50%><size=50%>x</size>y</size>", {{"x", Base, 0.25f}, {"y", Base, 0.5f}}},
        {"nested",
         "<color=red>a<size=50%>b<color=blue>c</color>d</size>e</color>f",
         {{"a", red}, {"b", red, 0.5f}, {"c", blue, 0.5f}, {"d", red, 0.5f}, {"e", red}, {"f", Base}}},
        {"closers need not cross in order",
         "<color=red><size=50%>a</color>b</size>c",
         {{"a", red, 0.5f}, {"b", Base, 0.5f}, {"c", Base}}},
        {"unclosed tag runs to the end", "<color=red>abc", {{"abc", red}}},
        {"short hex is literal", "<color=#12>x", {{"<color=#12>x", Base}}},
        {"unknown colour name is literal", "<color=teal>x", {{"<color=teal>x", Base}}},
        {"empty value is literal", "<color=>x", {{"<color=>x", Base}}},
        {"unknown tag is literal", "<b>bold</b>", {{"<b>bold</b>", Base}}},
        {"size without percent is literal", "<size=50>x", {{"<size=50>x", Base}}},
        {"zero size is literal", "<size=0%>x", {{"<size=0%>x", Base}}},
        {"negative size is literal", "<size=-5%>x", {{"<size=-5%>x", Base}}},
        {"unterminated tag is literal", "a<color=red", {{"a<color=red", Base}}},
        {"stray closer is dropped", "a</size>b", {{"a", Base}, {"b", Base}}},
        {"stray colour closer is dropped", "</color>x", {{"x", Base}}},
        {"comparison signs are text", "1 < 2 and 3 > 1", {{"1 < 2 and 3 > 1", Base}}},
        {"a '<' before a tag stays", "<<color=red>x", {{"<", Base}, {"x", red}}},
        {"text around tags",
         "Hi <color=red>there</color>, friend",
         {{"Hi ", Base}, {"there", red}, {", friend", Base}}},
        {"the short-number suffix", "1.5<size=85%>K</size>", {{"1.5", Base}, {"K", Base, 0.85f}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.name;
}

TEST(PlatformTextRich, EveryColourNameResolves) {
    struct Named {
        const char* name;
        const char* hex;
    };
    const std::vector<Named> names = {{"red", "#FF0000"},    {"green", "#00FF00"},  {"blue", "#0000FF"},
                                      {"white", "#FFFFFF"},  {"black", "#000000"},  {"yellow", "#FFFF00"},
                                      {"orange", "#FFA500"}, {"purple", "#A020F0"}, {"grey", "#808080"},
                                      {"gray", "#808080"},   {"cyan", "#00FFFF"},   {"magenta", "#FF00FF"}};
    for (const Named& n : names) {
        // Each name is looked up directly and then through a tag, so a name known to the table but
        // refused by the parser is caught too.
        EXPECT_EQ(NamedColor(n.name), Hex(n.hex)) << n.name;
        const std::string tagged = std::string("<color=") + n.name + ">x";
        EXPECT_EQ(Parse(tagged), (std::vector<Span>{{"x", Hex(n.hex)}})) << n.name;
    }
    EXPECT_EQ(NamedColor("MAGENTA"), Hex("#FF00FF"));
    // An empty name resolves to nothing, in line with "<color=>" staying literal above.
    EXPECT_FALSE(NamedColor("").has_value());
}

TEST(PlatformTextRich, DeepNestingStaysBoundedAndBalanced) {
    std::string text;
    // Forty factors of 0.1 would multiply to 1e-40, below the smallest normal float of about
    // 1.2e-38. The closers below come in the reverse order of the openers.
    for (int i = 0; i < 40; ++i) text += "<color=red><size=10%>";
    text += "x";
    for (int i = 0; i < 40; ++i) text += "</size></color>";
    text += "y";
    const auto spans = ParseRichText(text, Base);
    // Calling back() on an empty vector is undefined, so the test has to stop here if there are no
    // spans.
    ASSERT_FALSE(spans.empty());
    // Past the nesting limit tags read as text; the scale never reaches zero; the
    // closers unwind everything that was opened.
    for (const RichTextSpan& s : spans) EXPECT_GT(s.sizeScale, 0.0f);
    EXPECT_EQ(spans.back().text, "y");
    EXPECT_EQ(spans.back().color, Base);
    // An exact comparison: after all the closers the scale must be precisely 1 again, not merely
    // close to it.
    EXPECT_EQ(spans.back().sizeScale, 1.0f);
}

TEST(PlatformTextRich, SpansPointIntoTheTextAndStorageIsReused) {
    const std::string text = "ab<color=red>cd</color>";
    std::vector<RichTextSpan> spans;
    ParseRichText(text, Base, spans);
    ASSERT_EQ(spans.size(), 2u);
    // "ab" takes 2 characters and the tag 11, so "cd" starts at 13. Comparing addresses shows that
    // the span views the caller's string and holds no copy.
    EXPECT_EQ(spans[1].text.data(), text.data() + 13);
    // The vector still holds two spans from the call before, so a size of 1 shows that the output
    // is replaced, not appended to.
    ParseRichText("plain", Base, spans);
    EXPECT_EQ(spans.size(), 1u);
    // Spans of a temporary string would dangle, so that call does not compile.
    static_assert(!ParsesInto<std::string>);
    static_assert(ParsesInto<const std::string&>);
    static_assert(ParsesInto<const char*>);
}

} // namespace
