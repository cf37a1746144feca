/*
 * Checks how GlInterfaceBatch turns a canvas draw list into one vertex and index list with as few
 * draws as possible. The fixture places graphics on a real canvas, runs a frame so the list is
 * filled, then calls Begin with the drawable size and Add with the list and the icons. Tests find
 * a graphic's vertices by walking the commands in order and read position, shape, clip and mode
 * from them. A last test skips the canvas and writes draw lists by hand to see where draws split.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Backends/GlInterfaceBatch.h"
#include "Platform/Backends/GlInterfaceIcons.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RawImage.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// The interface batch over a real canvas at half the reference size, so canvas
// units and drawable pixels differ by a factor of two.
class InterfaceBatch : public ::testing::Test {
protected:
    InterfaceBatch() {
        Input::SetScreenSize(540, 960);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        icons.Build(nullptr);
    }

    // With anchors and pivot at zero, the anchored position is the box's own low corner, measured
    // in canvas units from the parent's low corner. Without a parent the box goes directly under
    // the canvas.
    GameObject* Box(const std::string& name, glm::vec2 corner, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        UIRect* r = o->AddComponent<UIRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(corner);
        return o;
    }
    Image* AddImage(const std::string& name, const std::string& sprite, glm::vec2 corner, glm::vec2 size,
                    GameObject* parent = nullptr) {
        Image* image = Box(name, corner, size, parent)->AddComponent<Image>();
        image->SetSprite(sprite);
        return image;
    }
    // The frame has to come first, as the canvas fills its draw list there and Add reads it. The
    // result refers to the fixture's own batch, so a further Begin changes what an earlier caller
    // holds.
    const GlInterfaceBatch& Build() {
        world.Frames(1);
        batch.Begin({540, 960});
        batch.Add(canvas->DrawList(), icons);
        return batch;
    }
    // The batch vertices of the graphic's first command.
    std::vector<GlInterfaceVertex> VerticesOf(const Component* graphic) {
        // Works while the batch holds just this list and has taken over the commands up to this
        // one in full. A command the batch leaves out, such as a texture not made yet, would shift
        // the offsets of those after it.
        const UIDrawList& list = canvas->DrawList();
        // Commands are copied in order, so count the vertices before this one.
        size_t offset = 0;
        for (const auto& c : list.Commands()) {
            if (c.source == graphic->InstanceID())
                return {batch.Vertices().begin() + static_cast<long>(offset),
                        batch.Vertices().begin() + static_cast<long>(offset + c.vertexCount)};
            offset += c.vertexCount;
        }
        // Marks the test as failed but lets it go on, so callers receive an empty list and must
        // not index into it unchecked.
        ADD_FAILURE() << "no command of that graphic";
        return {};
    }
    // The mode travels as a float in the vertex; rounding gives back the enum value even if it is
    // slightly off.
    static GlInterfaceMode ModeOf(const GlInterfaceVertex& v) {
        return static_cast<GlInterfaceMode>(std::lround(v.mode.x));
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the other members.
    TestWorld world{false};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GlInterfaceIcons icons;
    GlInterfaceBatch batch;
};

TEST_F(InterfaceBatch, PanelsIconsAndTextShareOneDrawInDrawablePixels) {
    // A screen-filling image, a panel, an icon, text and a circle follow one another, so a batch
    // that split on each change of mode would end up with five draws.
    Image* plain = AddImage("Plain", "", {0, 0}, {1080, 1920});
    Image* panel = AddImage("Panel", "panel", {100, 200}, {400, 300});
    Image* coin = AddImage("Coin", "coin", {120, 220}, {64, 64});
    Text* label = Box("Label", {200, 220}, {300, 80})->AddComponent<Text>();
    label->SetText("Vorad 123");
    Image* over = AddImage("Over", "circle", {600, 600}, {100, 100});

    const GlInterfaceBatch& b = Build();
    ASSERT_EQ(b.Draws().size(), 1u) << "nothing here needs a second texture set";
    // The label's glyphs need a font page, so the shared draw must name one although four of its
    // five graphics use none.
    EXPECT_GE(b.Draws()[0].fontPage, 0);
    EXPECT_EQ(b.Draws()[0].indexCount, b.Indices().size());
    EXPECT_TRUE(b.MissingSprites().empty());

    struct Case {
        const Component* graphic;
        GlInterfaceMode mode;
    } cases[] = {{plain, GlInterfaceMode::Solid},
                 {panel, GlInterfaceMode::Shape},
                 {coin, GlInterfaceMode::Bitmap},
                 {label, GlInterfaceMode::Glyph},
                 {over, GlInterfaceMode::Shape}};
    for (const auto& c : cases) {
        const auto verts = VerticesOf(c.graphic);
        ASSERT_FALSE(verts.empty());
        for (const auto& v : verts) EXPECT_EQ(ModeOf(v), c.mode) << c.graphic->gameObject()->Name();
    }

    // Half scale: the panel's corners land at half their canvas coordinates.
    const auto panelVerts = VerticesOf(panel);
    glm::vec2 lo(1e9f), hi(-1e9f);
    // The panel spans (100, 200) to (500, 500) on the canvas, which halves to (50, 100) and (250,
    // 250). Halving whole numbers is exact in floats, so plain equality works.
    for (const auto& v : panelVerts) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_EQ(lo, glm::vec2(50, 100));
    EXPECT_EQ(hi, glm::vec2(250, 250));
    // The shape's size is in pixels, its radius the catalogue's canvas radius scaled.
    EXPECT_FLOAT_EQ(panelVerts[0].shape.x, 200.0f);
    EXPECT_FLOAT_EQ(panelVerts[0].shape.y, 150.0f);
    EXPECT_FLOAT_EQ(panelVerts[0].shape.z, icons.Find("panel")->radius * 0.5f);
    // A circle's radius is half its short side.
    EXPECT_FLOAT_EQ(VerticesOf(over)[0].shape.z, 25.0f);

    // Icon texture coordinates stay inside the icon's cell.
    const InterfaceSprite* cell = icons.Find("coin");
    for (const auto& v : VerticesOf(coin)) {
        EXPECT_GE(v.uv.x, cell->uvMin.x - 1e-6f);
        EXPECT_LE(v.uv.x, cell->uvMax.x + 1e-6f);
        EXPECT_GE(v.uv.y, cell->uvMin.y - 1e-6f);
        EXPECT_LE(v.uv.y, cell->uvMax.y + 1e-6f);
    }
}

TEST_F(InterfaceBatch, FilledShapesKeepTheWholeSpritesOutline) {
    // A bar a third full: its rounded ends belong to the whole bar, not to the part shown.
    Image* bar = AddImage("Bar", "pill", {0, 0}, {600, 40});
    // A filled image shows part of its sprite. If the shape size came from the visible part, the
    // bar would count as 90 pixels wide instead of 300 and its right end would be rounded at the
    // cut.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.3f);
    // A radial fill (a cooldown) on a circle: the fan's extent is the circle's.
    Image* dial = AddImage("Dial", "circle", {0, 200}, {160, 160});
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillAmount(0.4f);
    Build();

    const auto barVerts = VerticesOf(bar);
    // A horizontal fill stays a single quad, just a shorter one.
    ASSERT_EQ(barVerts.size(), 4u);
    float right = 0;
    for (const auto& v : barVerts) {
        // 600 by 40 canvas units are 300 by 20 pixels, and the pill's radius is half the short
        // side, 10.
        EXPECT_NEAR(v.shape.x, 300.0f, 1e-3f);
        EXPECT_NEAR(v.shape.y, 20.0f, 1e-3f);
        EXPECT_NEAR(v.shape.z, 10.0f, 1e-3f);
        right = std::max(right, v.local.x);
    }
    // The local coordinate runs from 0 to 1 over the whole bar, so the rightmost vertex sits at
    // the fill amount rather than at 1.
    EXPECT_NEAR(right, 0.3f, 1e-5f);

    const auto dialVerts = VerticesOf(dial);
    // The number of triangles in the fan is left open; it just needs enough vertices for one.
    ASSERT_GE(dialVerts.size(), 3u);
    for (const auto& v : dialVerts) {
        EXPECT_NEAR(v.shape.x, 80.0f, 1e-2f);
        EXPECT_NEAR(v.shape.y, 80.0f, 1e-2f);
    }
}

TEST_F(InterfaceBatch, ClipRectanglesAndGreyOutTravelWithTheVertices) {
    // On the canvas the view covers 100 to 300 both ways, so its clip is 50 to 150 in pixels. The
    // child starts at 100 + 50 and is 300 wide, so it sticks out on the right and really needs the
    // clip.
    GameObject* view = Box("View", {100, 100}, {200, 200});
    view->AddComponent<RectMask>();
    Image* inside = AddImage("Inside", "panel_small", {50, 50}, {300, 100}, view);
    inside->SetGreyedOut(true);
    Image* free = AddImage("Free", "", {500, 500}, {10, 10});
    Build();

    for (const auto& v : VerticesOf(inside)) {
        EXPECT_EQ(v.clip, glm::vec4(50, 50, 150, 150));
        // The second part of mode is the grey-out flag, 1 or 0, next to the drawing mode in the
        // first.
        EXPECT_EQ(v.mode.y, 1.0f);
    }
    for (const auto& v : VerticesOf(free)) {
        // Without a mask the clip is a rectangle far larger than the screen, so these vertices
        // carry a clip of the same form as masked ones.
        EXPECT_LT(v.clip.x, -1e6f);
        EXPECT_GT(v.clip.w, 1e6f);
        EXPECT_EQ(v.mode.y, 0.0f);
    }
    EXPECT_EQ(batch.Draws().size(), 1u) << "clipping is per vertex and never splits a draw";
}

TEST_F(InterfaceBatch, AnUnknownSpriteDrawsPlainAndIsReportedOnce) {
    Image* a = AddImage("A", "no_such_icon", {0, 0}, {10, 10});
    AddImage("B", "no_such_icon", {20, 0}, {10, 10});
    Build();
    // A second pass over the same list: two images looked up twice make four misses, which must
    // still leave one entry.
    batch.Begin({540, 960});
    batch.Add(canvas->DrawList(), icons);
    EXPECT_EQ(batch.MissingSprites(), std::vector<std::string>{"no_such_icon"});
    for (const auto& v : VerticesOf(a)) EXPECT_EQ(ModeOf(v), GlInterfaceMode::Solid);
}

TEST_F(InterfaceBatch, OffscreenImagesDrawFromTheirOwnTexturesOnceMade) {
    auto hero = std::make_shared<RenderTexture>(glm::ivec2(256, 256));
    auto chest = std::make_shared<RenderTexture>(glm::ivec2(128, 128));
    auto unmade = std::make_shared<RenderTexture>(glm::ivec2(64, 64));
    // The texture is moved into the image while the locals above keep their own references, so the
    // lookup can compare addresses.
    auto raw = [&](const std::string& name, std::shared_ptr<RenderTexture> texture, glm::vec2 corner) {
        RawImage* image = Box(name, corner, {200, 200})->AddComponent<RawImage>();
        image->SetTexture(std::move(texture));
        return image;
    };
    AddImage("Panel", "panel", {0, 0}, {1080, 600});
    RawImage* a = raw("Hero", hero, {50, 50});
    AddImage("Badge", "coin", {60, 60}, {50, 50});
    raw("Chest", chest, {300, 50});
    RawImage* none = raw("Unmade", unmade, {600, 50});
    // Set before Build, since Add depends on its answers; 0 stands for a texture that does not
    // exist yet. It captures locals by reference and so must not be called once this test body has
    // ended.
    batch.SetTextureLookup([&](const RenderTexture& t) -> uint32_t {
        if (&t == hero.get()) return 11;
        if (&t == chest.get()) return 12;
        return 0; // no renderer has drawn into it yet
    });
    Build();

    for (const auto& v : VerticesOf(a)) {
        EXPECT_EQ(ModeOf(v), GlInterfaceMode::Texture);
        // The four corners of the whole texture, so the picture is shown uncropped.
        EXPECT_TRUE(v.uv == glm::vec2(0, 0) || v.uv == glm::vec2(0, 1) || v.uv == glm::vec2(1, 1) ||
                    v.uv == glm::vec2(1, 0));
    }
    // The panel and the badge join the first texture's run; the second texture starts one.
    ASSERT_EQ(batch.Draws().size(), 2u);
    EXPECT_EQ(batch.Draws()[0].texture, 11u);
    EXPECT_EQ(batch.Draws()[1].texture, 12u);
    // The unmade one adds nothing: 4 quads of 6 indices.
    EXPECT_EQ(batch.Indices().size(), 4u * 6u);
    (void)none;
}

// Draw lists built by hand: only glyph runs on different atlas pages split draws.
TEST(InterfaceBatchRuns, OnlyAChangeOfGlyphPageStartsANewDraw) {
    GlInterfaceIcons icons;
    icons.Build(nullptr);
    struct Step {
        bool glyphs;
        int page;
    };
    // Traced for the second case: glyphs of page 0 open a draw, the quad joins it, page 1 opens
    // the next, the quad joins that, and page 0 opens a third. It cannot go back into the first
    // draw without changing the painting order. In the first and last cases a run that began
    // without glyphs takes on the page of the first glyphs to join it.
    struct Case {
        std::vector<Step> steps;
        std::vector<int> drawPages; // -1: a run without glyphs
    } cases[] = {
        {{{false, 0}, {true, 0}, {false, 0}, {true, 0}}, {0}},
        {{{true, 0}, {false, 0}, {true, 1}, {false, 0}, {true, 0}}, {0, 1, 0}},
        {{{false, 0}, {false, 0}}, {-1}},
        {{{false, 0}, {true, 2}, {true, 2}}, {2}},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        UIDrawList list;
        list.Clear({1080, 1920}, 1.0f);
        for (const Step& s : cases[k].steps) {
            UIDrawCommand& c = list.BeginCommand(s.glyphs ? UIDrawKind::Glyphs : UIDrawKind::Quad, {}, 1);
            // Quads ignore the page in their step, so the 0 written there in the table has no
            // effect.
            if (s.glyphs) c.atlasPage = s.page;
            const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            list.AddQuad(corners, uvs, Color{});
            list.EndCommand();
        }
        GlInterfaceBatch batch;
        batch.Begin({1080, 1920});
        batch.Add(list, icons);
        std::vector<int> pages;
        uint32_t indices = 0;
        for (const auto& d : batch.Draws()) {
            pages.push_back(d.fontPage);
            // Draws must follow each other without gaps or overlap: each starts where the one
            // before ended, and the total checked below shows that the last reaches the end of the
            // index list.
            EXPECT_EQ(d.firstIndex, indices) << "case " << k;
            indices += d.indexCount;
        }
        EXPECT_EQ(pages, cases[k].drawPages) << "case " << k;
        EXPECT_EQ(indices, batch.Indices().size()) << "case " << k;
        // Indices count from the start of the shared vertex list, so one beyond its end would read
        // foreign memory when drawn.
        for (uint32_t i : batch.Indices()) EXPECT_LT(i, batch.Vertices().size()) << "case " << k;
    }
}

} // namespace
