/*
 * Checks that the painted icon set covers the sprite names found in the shipped JSON files and
 * that its bitmaps are usable. One test walks the asset folder, gathers the object names of a
 * file, then its sprite names without those, and looks the result up in the icon set. The other
 * reads pixels from each bitmap's cell in the atlas to test coverage, premultiplied colour and the
 * numeral on a medal.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/Backends/GlInterfaceIcons.h"
#include "Platform/UI/Text/Font.h"
#include "TestWorld.h"

using namespace Platform;

namespace {

// Names of the objects a template holds.
void CollectObjectNames(const nlohmann::json& j, std::set<std::string>& out) {
    // Visits the whole tree; strings, numbers and other plain values end the recursion. A name
    // that is not a string is passed over, but its contents are still searched.
    if (j.is_object()) {
        if (auto name = j.find("name"); name != j.end() && name->is_string()) out.insert(name->get<std::string>());
        for (const auto& e : j) CollectObjectNames(e, out);
    } else if (j.is_array()) {
        for (const auto& e : j) CollectObjectNames(e, out);
    }
}

// Sprite names the shipped data asks for: values of "sprite" and "icon" fields.
void CollectSpriteNames(const nlohmann::json& j, const std::set<std::string>& objects, std::set<std::string>& out) {
    if (j.is_object()) {
        // Uses an iterator because the key is needed, which a range loop over the values would not
        // give.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const bool spriteField = key == "sprite" || key == "icon" || key == "Icon";
            // Object paths ("Button/Icon", or a child's own name) are references inside
            // a template, not sprites.
            if (spriteField && it->is_string()) {
                const auto name = it->get<std::string>();
                if (!name.empty() && name.find('/') == std::string::npos && !objects.count(name)) out.insert(name);
            }
            // Goes into sprite fields as well, so an icon given as an object is searched for names
            // inside it.
            CollectSpriteNames(*it, objects, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectSpriteNames(e, objects, out);
    }
}

TEST(InterfaceIcons, EverySpriteTheGameNamesIsPainted) {
    GlInterfaceIcons icons;
    icons.Build(nullptr);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VORAD_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last two arguments make a malformed file throw, which fails the test, and let the
        // files contain comments.
        const auto json = nlohmann::json::parse(in, nullptr, true, true);
        // Fresh for each file, so an object name in one template does not hide a sprite of that
        // name in another. It must be complete before sprites are gathered, as an object may be
        // listed after the field that refers to it.
        std::set<std::string> objects;
        CollectObjectNames(json, objects);
        CollectSpriteNames(json, objects, names);
    }
    // A wrong folder or an empty one would otherwise pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) EXPECT_NE(icons.Find(name), nullptr) << "no sprite named " << name;
}

TEST(InterfaceIcons, EachBitmapHasAPictureInItsCellAndStaysPremultiplied) {
    TestWorld world(false); // the bold font for the medals' numerals
    const auto bold = UI::Font::Load("Fonts/DejaVuSans-Bold");
    GlInterfaceIcons icons;
    icons.Build(bold.get());
    int bitmaps = 0;
    for (const auto& name : icons.Names()) {
        const InterfaceSprite* s = icons.Find(name);
        ASSERT_NE(s, nullptr);
        // Shapes are described by radius and border and have no cell to read.
        if (s->kind != InterfaceSprite::Kind::Bitmap) continue;
        ++bitmaps;
        const int x0 = static_cast<int>(s->uvMin.x * static_cast<float>(icons.Width()));
        const int y0 = static_cast<int>(s->uvMin.y * static_cast<float>(icons.Height()));
        int covered = 0, total = 0;
        bool premultiplied = true;
        for (int y = y0; y < y0 + GlInterfaceIcons::CellSize; ++y)
            for (int x = x0; x < x0 + GlInterfaceIcons::CellSize; ++x) {
                const glm::u8vec4 p = icons.PixelAt(x, y);
                ++total;
                if (p.a > 128) ++covered;
                // Premultiplied colour is already scaled by alpha, so no channel can exceed it:
                // white at half opacity is 128 in all four.
                if (p.r > p.a || p.g > p.a || p.b > p.a) premultiplied = false;
            }
        // At least about two percent of the cell must be more than half opaque.
        EXPECT_GT(covered, total / 50) << name << " is (almost) empty";
        EXPECT_TRUE(premultiplied) << name;
        // Cells never touch: the border row of a cell is clear, so filtering does not bleed.
        EXPECT_EQ(icons.PixelAt(x0, y0).a, 0) << name;
    }
    EXPECT_GT(bitmaps, 20);

    // The medals carry a numeral: the gold medal's centre differs from a medal painted without a font.
    GlInterfaceIcons plain;
    plain.Build(nullptr);
    const InterfaceSprite* first = icons.Find("rank_first");
    ASSERT_NE(first, nullptr);
    int differing = 0;
    // The same coordinates are read from both sets, so the font must not change where a medal is
    // placed. The window of 40 by 40 has 1600 pixels, of which more than 100 must differ.
    const int cx = static_cast<int>(first->uvMin.x * static_cast<float>(icons.Width())) + 64;
    const int cy = static_cast<int>(first->uvMin.y * static_cast<float>(icons.Height())) + 48;
    for (int y = cy - 20; y < cy + 20; ++y)
        for (int x = cx - 20; x < cx + 20; ++x)
            if (icons.PixelAt(x, y) != plain.PixelAt(x, y)) ++differing;
    EXPECT_GT(differing, 100);
}

} // namespace
