/*
 * Checks how a Canvas turns the images, raw images and labels below it into a UIDrawList, the
 * commands and vertices a renderer would consume. Each test builds a small object tree on a 540 x
 * 960 screen, runs one frame through Draw() and compares commands, corners, colours and clips in
 * canvas units. The fixture owns the world and the canvas, and changes to the tree show up in the
 * list that a later Draw() returns. CommandOf() looks a component up in the current list without
 * running a frame, so it belongs after Draw().
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RawImage.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIDrawList.h"
#include "Platform/UI/UIRect.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// The world is a member, so it exists before the constructor body creates the canvas in it.
class UIDraw : public ::testing::Test {
protected:
    UIDraw() {
        Input::SetScreenSize(540, 960); // half scale: the list stays in canvas units
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An image of a size whose lower-left corner is at a point of its parent.
    Image* Add(const std::string& name, glm::vec2 corner, glm::vec2 size, GameObject* parent = nullptr) {
        // Without a parent the image goes directly under the canvas, where its corner is in canvas
        // units; otherwise the corner counts from the parent's lower left.
        GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        UIRect* r = o->AddComponent<UIRect>();
        // With anchors and pivot at zero the anchored position is the lower-left corner itself:
        // corner (100, 100) and size (800, 1000) span 100..900 by 100..1100.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(corner);
        return o->AddComponent<Image>();
    }
    // Runs a frame first so that layout and list reflect the latest setters. The result is a
    // reference to the canvas's list, so commands and vertices are fetched again after another
    // Draw().
    const UIDrawList& Draw() {
        world.Frames(1);
        return canvas->DrawList();
    }
    // A missing command fails the test but does not stop it, so an empty command is returned in
    // place of a null dereference. That one is static because the caller keeps a reference to it.
    const UIDrawCommand& CommandOf(const Component* c) {
        const UIDrawCommand* found = canvas->DrawList().FindBySource(c->InstanceID());
        EXPECT_NE(found, nullptr);
        static const UIDrawCommand none;
        return found ? *found : none;
    }

    TestWorld world{false};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Area covered by a command's triangles.
float Area(const UIDrawList& list, const UIDrawCommand& c) {
    // Indices count from the start of the whole list's vertices, not from the command's first one.
    // Each triangle adds half the absolute cross product, so winding does not matter and
    // overlapping triangles count twice, which would show as too much area. For (100, 50), (100,
    // 100), (200, 100) that is |0 * 50 - 100 * 50| / 2 = 2500.
    const auto& v = list.Vertices();
    float area = 0;
    const auto idx = list.IndicesOf(c);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
        area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

void ExpectPoint(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using PlatformUIDrawList = UIDraw;

// Expected order is a parent, then its children, then the parent's next sibling: Panel, Icon,
// Locked, Top. Invisible has a group alpha of 0 and leaves no command, hence four commands for
// five images.
TEST_F(PlatformUIDrawList, ASmallScreenDrawsInHierarchyOrderWithGroupAlpha) {
    Image* panel = Add("Panel", {100, 100}, {800, 1000});
    panel->SetSprite("Panel");
    panel->SetColor({1, 1, 1, 0.8f});
    // The group's alpha multiplies into the panel and its children: 0.8 * 0.5 = 0.4 for the panel,
    // 1 * 0.5 for the icon.
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* icon = Add("Icon", {50, 50}, {200, 200}, panel->gameObject());
    icon->SetSprite("Coin");
    Image* grey = Add("Locked", {300, 50}, {200, 100}, panel->gameObject());
    grey->SetSprite("Panel");
    grey->SetGreyedOut(true);
    Image* top = Add("Top", {0, 0}, {10, 10});
    Image* invisible = Add("Invisible", {0, 0}, {10, 10}, panel->gameObject());
    invisible->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);

    const UIDrawList& list = Draw();
    EXPECT_EQ(list.CanvasSize(), glm::vec2(1080, 1920));
    EXPECT_FLOAT_EQ(list.ScaleFactor(), 0.5f);
    // Fatal on a mismatch, because the lines below index up to Commands()[3].
    ASSERT_EQ(list.Commands().size(), 4u);
    const UIDrawCommand& p = list.Commands()[0];
    EXPECT_EQ(p.source, panel->InstanceID());
    EXPECT_EQ(p.kind, UIDrawKind::Quad);
    EXPECT_EQ(list.SpriteName(p.sprite), "Panel");
    const auto v = list.VerticesOf(p);
    ASSERT_EQ(v.size(), 4u);
    ExpectPoint(v[0].position, {100, 100});
    // Vertex 0 is the lower-left corner and vertex 2 the one opposite: 100 + 800 and 100 + 1000.
    ExpectPoint(v[2].position, {900, 1100});
    EXPECT_EQ(v[2].uv, glm::vec2(1, 1));
    EXPECT_FLOAT_EQ(v[0].color.a, 0.8f * 0.5f);

    EXPECT_EQ(list.Commands()[1].source, icon->InstanceID());
    EXPECT_FLOAT_EQ(list.VerticesOf(list.Commands()[1])[0].color.a, 0.5f);
    EXPECT_EQ(list.SpriteName(list.Commands()[1].sprite), "Coin");
    EXPECT_EQ(list.Commands()[2].sprite, p.sprite) << "sprite names are shared";
    EXPECT_TRUE(list.Commands()[2].greyed);
    EXPECT_FALSE(p.greyed);
    EXPECT_EQ(list.Commands()[3].source, top->InstanceID());
    EXPECT_EQ(list.Commands()[3].sprite, -1);

    // Built afresh each frame, reusing its storage.
    EXPECT_EQ(Draw().Commands().size(), 4u);
    // Four quads of four vertices; a list that kept the previous frame's data would hold more.
    EXPECT_EQ(Draw().Vertices().size(), 16u);
}

TEST_F(PlatformUIDrawList, WithNothingDrawingTheListIsBuiltWhenReadAndMatchesTheLiveObjects) {
    ASSERT_FALSE(Canvas::DrawListsWanted()) << "a headless world without a display";
    Image* stays = Add("Stays", {0, 0}, {10, 10});
    Image* goes = Add("Goes", {20, 0}, {10, 10});
    world.Frames(1);
    // Gone after the frame's layout, before anyone read the list.
    DestroyImmediate(goes->gameObject());
    const UIDrawList& list = canvas->DrawList();
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].source, stays->InstanceID());

    // Wanted (a renderer attached): built every frame before rendering.
    Canvas::SetDrawListsWanted(true);
    EXPECT_TRUE(Canvas::DrawListsWanted());
    Add("New", {40, 0}, {10, 10});
    world.Frames(1);
    EXPECT_EQ(canvas->DrawList().Commands().size(), 2u);
}

// Angles are measured as if the rectangle were a square, so an eighth of a turn from the right
// ends exactly in the corner (200, 100) although the box is twice as wide as high. The fan holds
// the hub, the start, each corner passed and the end: 4 vertices for a quarter, 7 for a full turn.
// An end that falls on a corner is not doubled, which is why the eighth has only 3.
TEST_F(PlatformUIDrawList, RadialFillsAreFansOverTheSquaredRectangle) {
    Image* dial = Add("Dial", {0, 0}, {200, 100});
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    struct Case {
        Image::FillOrigin origin;
        bool clockwise;
        float amount;
        size_t vertices; // hub + rim
        float area;      // of the 200 x 100 rectangle
        glm::vec2 firstRim, lastRim;
    } cases[] = {
        // A quarter from the top, clockwise: top centre, the corner, right centre.
        {Image::FillOrigin::Top, true, 0.25f, 4, 5000, {100, 100}, {200, 50}},
        // Half from the bottom clockwise covers the left half.
        {Image::FillOrigin::Bottom, true, 0.5f, 5, 10000, {100, 0}, {100, 100}},
        {Image::FillOrigin::Bottom, false, 0.5f, 5, 10000, {100, 0}, {100, 100}},
        // An eighth from the right, counter-clockwise, reaches the upper-right corner.
        {Image::FillOrigin::Right, false, 0.125f, 3, 2500, {200, 50}, {200, 100}},
        // Full: the start, all four corners, and the start again.
        {Image::FillOrigin::Left, true, 1.0f, 7, 20000, {0, 50}, {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << static_cast<int>(c.origin) << " clockwise " << c.clockwise
                                        << " amount " << c.amount);
        dial->SetFillOrigin(c.origin);
        dial->SetFillClockwise(c.clockwise);
        dial->SetFillAmount(c.amount);
        const UIDrawList& list = Draw();
        ASSERT_EQ(list.Commands().size(), 1u);
        const UIDrawCommand& fan = list.Commands()[0];
        EXPECT_EQ(fan.kind, UIDrawKind::Fan);
        const auto v = list.VerticesOf(fan);
        ASSERT_EQ(v.size(), c.vertices);
        ExpectPoint(v[0].position, {100, 50});
        EXPECT_EQ(v[0].uv, glm::vec2(0.5f));
        ExpectPoint(v[1].position, c.firstRim);
        ExpectPoint(v.back().position, c.lastRim);
        // A fan of n vertices has n - 2 triangles, so the full turn's 7 vertices give 15 indices.
        EXPECT_EQ(fan.indexCount, (c.vertices - 2) * 3);
        EXPECT_NEAR(Area(list, fan), c.area, 0.5f);
    }
    // Clockwise from the bottom on a y-up canvas heads left first.
    dial->SetFillOrigin(Image::FillOrigin::Bottom);
    dial->SetFillClockwise(true);
    dial->SetFillAmount(0.1f);
    // The last vertex is the end of the rim. A tenth of a turn is 36 degrees, short of the corner
    // at 45, so it still lies on the bottom edge.
    EXPECT_LT(Draw().Vertices().back().position.x, 100);
    dial->SetFillAmount(0);
    EXPECT_TRUE(Draw().Commands().empty());
    // Comparisons with NaN are false, so a plain clamp can let it through; the setter has to store
    // 0 instead.
    dial->SetFillAmount(NAN);
    EXPECT_EQ(dial->FillAmount(), 0);
}

TEST_F(PlatformUIDrawList, LinearFillsAreShorterQuadsAndTransformsMoveCorners) {
    Image* bar = Add("Bar", {100, 100}, {400, 50});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    const UIDrawList& list = Draw();
    auto v = list.VerticesOf(list.Commands()[0]);
    ExpectPoint(v[0].position, {100, 100});
    // A quarter of 400 is 100, so the right edge falls at 200. The uv stops at 0.25 too, which
    // crops the sprite rather than squeezing it.
    ExpectPoint(v[2].position, {200, 150});
    EXPECT_EQ(v[2].uv, glm::vec2(0.25f, 1));

    bar->SetFillOrigin(Image::FillOrigin::Right);
    // Since C++17 the object expression is evaluated before the arguments, so Draw() has run its
    // frame before Commands()[0] is read.
    v = Draw().VerticesOf(canvas->DrawList().Commands()[0]);
    // Filling from the right leaves the first three quarters empty: 100 + 0.75 * 400 = 400.
    ExpectPoint(v[0].position, {400, 100});
    EXPECT_EQ(v[0].uv, glm::vec2(0.75f, 0));

    bar->SetFillMethod(Image::FillMethod::Vertical);
    bar->SetFillOrigin(Image::FillOrigin::Top);
    v = Draw().VerticesOf(canvas->DrawList().Commands()[0]);
    // A quarter of the height is 12.5, hanging from the top edge at 150.
    ExpectPoint(v[0].position, {100, 137.5f});

    // A quarter turn about the lower-left pivot.
    bar->SetType(Image::Type::Simple);
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    v = Draw().VerticesOf(canvas->DrawList().Commands()[0]);
    ExpectPoint(v[0].position, {100, 100});
    // The offset (400, 50) turns into (-50, 400) about the pivot at (100, 100). Vertex 2 stays the
    // same corner of the image, though it is now at the upper left.
    ExpectPoint(v[2].position, {50, 500});
}

TEST_F(PlatformUIDrawList, PreserveAspectFitsTheSpriteByThePivot) {
    // The lookup returns false for a name it does not know and leaves size alone.
    Image::SetSpriteSizeLookup([](std::string_view name, glm::vec2& size) {
        if (name != "Wide") return false;
        size = {200, 100};
        return true;
    });
    Image* image = Add("Logo", {0, 0}, {400, 400});
    image->SetSprite("Wide");
    image->SetPreserveAspect(true);
    auto v = Draw().VerticesOf(canvas->DrawList().Commands()[0]);
    ExpectPoint(v[0].position, {0, 0});
    ExpectPoint(v[2].position, {400, 200}); // pivot at the bottom: the spare height is above
    image->GetRect()->SetPivot({0.5f, 0.5f});
    // Moving the pivot to the middle needs this new position to keep the rectangle at 0..400. The
    // 200 units of spare height are now split, 100 below and 100 above.
    image->GetRect()->SetAnchoredPosition({200, 200});
    v = Draw().VerticesOf(canvas->DrawList().Commands()[0]);
    ExpectPoint(v[0].position, {0, 100});

    image->SetNativeSize();
    EXPECT_EQ(image->GetRect()->SizeDelta(), glm::vec2(200, 100));
    image->SetSprite("Unknown");
    image->SetPreserveAspect(true);
    glm::vec2 size;
    EXPECT_FALSE(image->NativeSize(size));
}

TEST_F(PlatformUIDrawList, RawImagesDrawTheirTextureOverTheRectangleAndNothingWithout) {
    GameObject* o = Add("Stage", {100, 200}, {400, 300})->gameObject();
    // Add() always attaches an Image, which has to go so that the RawImage is the object's only
    // graphic.
    DestroyImmediate(o->GetComponent<Image>());
    auto* raw = o->AddComponent<RawImage>();
    raw->SetColor({1, 1, 1, 0.5f});
    // Looked up directly, as CommandOf() would report the expected null as a failure.
    EXPECT_EQ(Draw().FindBySource(raw->InstanceID()), nullptr) << "no texture, nothing drawn";

    auto texture = std::make_shared<RenderTexture>(glm::ivec2(64, 48));
    raw->SetTexture(texture);
    raw->SetUvRect({0.25f, 0.0f, 0.5f, 1.0f});
    const UIDrawList& list = Draw();
    const UIDrawCommand& c = CommandOf(raw);
    EXPECT_EQ(c.texture.get(), texture.get());
    EXPECT_EQ(c.sprite, -1);
    EXPECT_EQ(c.bounds, Rect(100, 200, 400, 300));
    const auto v = list.VerticesOf(c);
    ASSERT_EQ(v.size(), 4u);
    ExpectPoint(v[0].uv, {0.25f, 0.0f}); // lower left of the shown part
    // The uv rectangle is given as position and size, so its right edge is 0.25 + 0.5 = 0.75.
    ExpectPoint(v[2].uv, {0.75f, 1.0f});
    EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);

    // The list keeps the texture alive until the next frame's list replaces it.
    raw->SetTexture(nullptr);
    std::weak_ptr<RenderTexture> watch = texture;
    // With the component's and the test's references gone, the one in the draw command is what
    // keeps the texture from expiring.
    texture.reset();
    EXPECT_FALSE(watch.expired());
    Draw();
    EXPECT_TRUE(watch.expired());
}

TEST_F(PlatformUIDrawList, MasksClipAndCullTheirSubtree) {
    Image* view = Add("View", {100, 100}, {300, 300});
    view->gameObject()->AddComponent<RectMask>();
    // Lands at (300, 300) to (600, 600) on the canvas, so it sticks out of the mask, which ends at
    // 400.
    Image* partly = Add("Partly", {200, 200}, {300, 300}, view->gameObject());
    // Starts at x = 500 on the canvas, wholly past the mask's right edge, so it gets no command at
    // all.
    Image* outside = Add("Outside", {400, 0}, {50, 50}, view->gameObject());
    Image* free = Add("Free", {0, 0}, {10, 10});
    const UIDrawList& list = Draw();
    EXPECT_EQ(CommandOf(view).clip, Rect(100, 100, 300, 300)) << "the mask's own graphic is inside its rectangle";
    const UIDrawCommand& p = CommandOf(partly);
    EXPECT_TRUE(p.clipped);
    EXPECT_EQ(p.clip, Rect(100, 100, 300, 300));
    EXPECT_EQ(list.FindBySource(outside->InstanceID()), nullptr);
    EXPECT_FALSE(CommandOf(free).clipped);
}

TEST_F(PlatformUIDrawList, LabelsAreGlyphRunsInTheirBoxWithTagColours) {
    // Built by hand because Add() would attach an Image, whose quad would be a second command.
    GameObject* o = GameObject::Create("Label", canvasObject->transform());
    UIRect* r = o->AddComponent<UIRect>();
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({600, 100});
    r->SetAnchoredPosition({100, 300});
    auto* label = o->AddComponent<Text>();
    label->SetFontSize(50);
    label->SetColor({1, 1, 1, 1});
    label->SetText("<color=#FF0000>Ab</color>cd");
    o->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    const UIDrawList& list = Draw();
    ASSERT_EQ(list.Commands().size(), 1u);
    const UIDrawCommand& run = list.Commands()[0];
    EXPECT_EQ(run.kind, UIDrawKind::Glyphs);
    EXPECT_NE(run.font, nullptr);
    EXPECT_EQ(run.atlasPage, 0);
    const auto v = list.VerticesOf(run);
    ASSERT_EQ(v.size(), 16u); // four glyphs
    // The tag replaces the label's colour for its own glyphs, while the group's alpha still
    // applies to both parts. The tags themselves produce no glyphs.
    EXPECT_EQ(v[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(v.back().color, (Color{1, 1, 1, 0.5f}));
    // Upper left alignment: glyphs start at the box's left and hang from its top
    // (quads carry the distance field's margin of a few units).
    EXPECT_GE(run.bounds.min.x, 100 - 10);
    EXPECT_LE(run.bounds.Max().y, 400 + 1);
    EXPECT_GT(run.bounds.min.y, 400 - 100);
    for (const UIVertex& vertex : v) {
        EXPECT_GE(vertex.uv.x, 0);
        EXPECT_LE(vertex.uv.y, 1);
    }
    // Centred text sits in the middle of the box.
    label->SetAlignment(Alignment::MiddleCenter);
    // Copied by value, since the next Draw() rebuilds the list. The box spans 100..700 by
    // 300..400, so its middle is (400, 350).
    const Rect centred = Draw().Commands()[0].bounds;
    EXPECT_NEAR(centred.Center().x, 400, 3);
    EXPECT_NEAR(centred.Center().y, 350, 15);

    label->SetText("");
    EXPECT_TRUE(Draw().Commands().empty());
}

} // namespace
