/*
 * These tests check how a canvas scales to the screen, how rectangles are placed by anchors and
 * transforms, and how the layout groups size and arrange their children. Each test starts from a
 * fixture holding a headless world and one canvas, builds rectangles beneath it, changes settings
 * and then compares the bounds or sizes it reads back. Layout is brought up to date by those reads
 * as well as by running frames, so many tests never advance the world. Expected values are in
 * canvas units with y up from the lower left, and at the default 1080 x 1920 screen the canvas
 * centre is (540, 960), the base of most of the sums.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// A headless world with one canvas over a portrait reference screen.
class UIWorld : public ::testing::Test {
protected:
    // The screen size is set before the canvas exists, so the canvas starts out at that size. With
    // the default 1080 x 1920 the scale factor is 1, and canvas units equal pixels in number.
    explicit UIWorld(glm::ivec2 screen = {1080, 1920}) {
        Input::SetScreenSize(screen.x, screen.y);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // Both anchors sit at the parent's centre, so the size delta is the rectangle's size and the
    // anchored position counts from that centre. Without a parent it goes under the canvas: a
    // default 100 x 100 one spans 490 to 590 in x. Tests that need other anchors overwrite them
    // afterwards.
    UIRect* Add(const std::string& name, GameObject* parent = nullptr, glm::vec2 size = {100, 100}) {
        GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        UIRect* r = o->AddComponent<UIRect>();
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta(size);
        return r;
    }

    // Members are initialised before the constructor body runs, so the world exists by the time
    // the canvas object is created. The two pointers below only refer to objects; the fixture
    // deletes neither.
    TestWorld world{false};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Compares corner and size within a thousandth of a unit, since scaling and rotation leave
// rounding errors. The checks are non-fatal, so one call can report several wrong components, each
// tagged with the given label.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = "") {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

// ---- Canvas scaling and rectangles --------------------------------------------

using PlatformUICanvas = UIWorld;

// Match 0 takes the scale from the width, match 1 from the height. The canvas size is then the
// screen divided by the scale: 1200 x 1600 matched by width scales by 1200 / 1080 = 1.111, which
// leaves 1600 / 1.111 = 1440 units of height.
TEST_F(PlatformUICanvas, ScalesFromTheReferenceByTheWidthOrTheHeight) {
    struct Case {
        glm::ivec2 screen;
        float match;
        // Pixels per canvas unit, so a screen half the reference size has 0.5.
        float scale;
        glm::vec2 size;
    } cases[] = {
        {{1080, 1920}, 0, 1.0f, {1080, 1920}},
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{1200, 1600}, 0, 1200.0f / 1080.0f, {1080, 1440}},
        {{1200, 1600}, 1, 1600.0f / 1920.0f, {1440, 1920}},
        // Halfway in log space: the geometric mean of both scales.
        {{2160, 1920}, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        // One canvas serves all cases, so its scale has to follow a changed screen size and match
        // value without being created again.
        Input::SetScreenSize(c.screen.x, c.screen.y);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-2f);
        // Pixels are y down; canvas units y up from the lower left.
        const glm::vec2 p = canvas->ScreenToCanvas({0, static_cast<float>(c.screen.y)});
        // The pixel at x 0 and y equal to the screen height is the lower-left corner, which is the
        // canvas origin at every scale.
        EXPECT_NEAR(p.x, 0, 1e-3f);
        EXPECT_NEAR(p.y, 0, 1e-3f);
        // Going there and back must return the same pixel. The point has different x and y values
        // and lies off centre, so swapped axes or a missing flip in one direction would show.
        const glm::vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas({12, 34}));
        EXPECT_NEAR(back.x, 12, 1e-3f);
        EXPECT_NEAR(back.y, 34, 1e-3f);
    }
}

// A rectangle's size is the span between its anchors plus the size delta, and its pivot lands on
// the anchor point plus the position. For "stretch inset" on a 1080 wide canvas the width is 1080
// - 40 = 1040 and the pivot is at 540 - 10 = 530, so the left edge is at 530 - 520 = 10.
TEST_F(PlatformUICanvas, AnchorsPivotsAndOffsetsPlaceRectanglesOnBothScreens) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        // Expected bounds as a function of the canvas size.
        Rect (*expected)(glm::vec2 canvas);
    } cases[] = {
        {"stretch",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         [](glm::vec2 s) {
             return Rect({0, 0}, s);
         }},
        {"stretch inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {-10, -10},
         [](glm::vec2 s) { return Rect(10, 20, s.x - 40, s.y - 60); }},
        {"lower left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, [](glm::vec2) { return Rect(5, 5, 100, 50); }},
        {"upper right",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -10},
         [](glm::vec2 s) { return Rect(s.x - 110, s.y - 60, 100, 50); }},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         [](glm::vec2 s) { return Rect(s.x / 2 - 100, s.y / 2 - 50, 200, 100); }},
        {"centred, pivot upper left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {200, 100},
         {0, 0},
         [](glm::vec2 s) { return Rect(s.x / 2, s.y / 2 - 100, 200, 100); }},
        {"top band",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {-20, 150},
         {0, 0},
         [](glm::vec2 s) { return Rect(10, s.y - 150, s.x - 20, 150); }},
        {"left third",
         {0, 0},
         {1.0f / 3, 1},
         {0, 0.5f},
         {0, 0},
         {0, 0},
         [](glm::vec2 s) { return Rect(0, 0, s.x / 3, s.y); }},
    };
    // The second screen has other proportions than the reference, so anchors tied to the far edges
    // give different numbers there. Expectations are computed from the canvas's reported size and
    // so do not depend on how it matches the screen.
    const glm::ivec2 screens[] = {{1080, 1920}, {1200, 1600}};
    for (const glm::ivec2& screen : screens) {
        Input::SetScreenSize(screen.x, screen.y);
        for (const Case& c : cases) {
            UIRect* r = Add(c.name);
            r->SetAnchors(c.anchorMin, c.anchorMax);
            r->SetPivot(c.pivot);
            r->SetSizeDelta(c.sizeDelta);
            r->SetAnchoredPosition(c.position);
            ExpectRect(r->CanvasBounds(), c.expected(canvas->Size()),
                       std::string(c.name) + " on " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            // Removed at once rather than at the end of a frame, so every case starts with an
            // empty canvas.
            DestroyImmediate(r->gameObject());
        }
    }
}

TEST_F(PlatformUICanvas, OffsetSettersKeepTheOtherCornerAndStretchFills) {
    UIRect* r = Add("Panel", nullptr, {200, 100});
    // An off-centre pivot makes this test strict: resizing moves the edges about the pivot, so an
    // offset setter has to correct the position as well to keep the opposite corner still.
    r->SetPivot({0.25f, 0.75f});
    r->SetAnchoredPosition({30, -20});
    const Rect before = r->CanvasBounds();
    // Moving the lower-left corner out by (10, 5) turns 200 x 100 into 210 x 105, while the
    // upper-right corner stays.
    r->SetOffsetMin(r->OffsetMin() - glm::vec2(10, 5));
    ExpectRect(r->CanvasBounds(), Rect(before.min - glm::vec2(10, 5), before.size + glm::vec2(10, 5)), "offsetMin");
    // The result is still compared with the rectangle from before both changes, so the growth adds
    // up: 10 + 3 in width and 5 + 4 in height.
    r->SetOffsetMax(r->OffsetMax() + glm::vec2(3, 4));
    ExpectRect(r->CanvasBounds(), Rect(before.min - glm::vec2(10, 5), before.size + glm::vec2(13, 9)), "offsetMax");

    // The first pair insets the left and bottom edges, the second the right and top ones: 1080 -
    // 10 - 30 = 1040 wide and 1920 - 20 - 40 = 1860 high.
    r->Stretch({10, 20}, {30, 40});
    ExpectRect(r->CanvasBounds(), Rect(10, 20, 1080 - 40, 1920 - 60), "stretch");
    // Axis 0 is the width. The value asked for is the final size, not the size delta; the two
    // differ whenever the anchors are apart.
    r->SetSizeWithCurrentAnchors(0, 500);
    EXPECT_NEAR(r->Size().x, 500, 1e-3f);
}

TEST_F(PlatformUICanvas, ChildrenFollowParentRectanglesAndTransforms) {
    UIRect* panel = Add("Panel", nullptr, {400, 200});
    // The panel's centre moves to (640, 960), so its left edge is at 440 and its lower edge at
    // 860.
    panel->SetAnchoredPosition({100, 0});
    UIRect* child = Add("Child", panel->gameObject(), {0, 0});
    child->SetAnchors({0, 0}, {0.5f, 1}); // left half of the panel
    // The anchors span half of 400 in width and all of 200 in height; with a zero size delta that
    // span is the whole size.
    ExpectRect(child->CanvasBounds(), Rect(540 + 100 - 200, 960 - 100, 200, 200), "left half");

    // Scale about the panel's pivot; the child scales with it.
    panel->transform()->SetLocalScale({2, 0.5f, 1});
    // About the centre at (640, 960), 400 x 200 becomes 800 x 100.
    ExpectRect(panel->CanvasBounds(), Rect(640 - 400, 960 - 50, 800, 100), "scaled panel");
    ExpectRect(child->CanvasBounds(), Rect(640 - 400, 960 - 50, 400, 100), "scaled child");
    // The local rectangle is the layout's, unscaled.
    EXPECT_EQ(child->Size(), glm::vec2(200, 200));

    // Transform position adds on top; a quarter turn about Z swaps the extents.
    panel->transform()->SetLocalScale({1, 1, 1});
    // The local position adds to the anchored one: the centre goes from (640, 960) to (650, 980).
    // The scale was reset first so that only the move and the turn show.
    panel->transform()->SetLocalPosition({10, 20, 0});
    panel->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(panel->CanvasBounds(), Rect(650 - 100, 980 - 200, 200, 400), "rotated");
    // The point lies 150 units above the centre. After the quarter turn the panel's own x axis
    // points up on the canvas, so in local coordinates, which count from the pivot, the point is
    // at (150, 0).
    const glm::vec2 local = panel->CanvasToLocal({650 + 0, 980 + 150});
    EXPECT_NEAR(local.x, 150, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(PlatformUICanvas, ObjectsWithoutARectangleFillTheirParentAndPassTransformsOn) {
    UIRect* panel = Add("Panel", nullptr, {400, 200});
    GameObject* plain = GameObject::Create("Plain", panel->transform());
    // This object has a transform but no rectangle. Its offset has to reach the child, while the
    // child's anchors resolve against the panel further up.
    plain->transform()->SetLocalPosition({50, 0, 0});
    UIRect* inner = Add("Inner", plain, {0, 0});
    inner->SetAnchors({0, 0}, {1, 1});
    // The inner rectangle takes the panel's full 400 x 200, and its left edge moves from 340 to
    // 390.
    ExpectRect(inner->CanvasBounds(), Rect(540 - 200 + 50, 960 - 100, 400, 200));
}

TEST_F(PlatformUICanvas, NotFiniteValuesBecomeZeroAndSquashedRectanglesAreNotHit) {
    UIRect* r = Add("Panel");
    // Each component is checked by itself: only the bad one turns to zero, and the 50 beside it
    // survives.
    r->SetSizeDelta({NAN, 50});
    r->SetAnchoredPosition({INFINITY, 10});
    EXPECT_EQ(r->SizeDelta(), glm::vec2(0, 50));
    EXPECT_EQ(r->AnchoredPosition(), glm::vec2(0, 10));
    // A scale of zero cannot be inverted, so no local point exists for a screen point. The
    // conversion must report failure; the output variable is not read afterwards.
    r->transform()->SetLocalScale({0, 0, 1});
    glm::vec2 local;
    EXPECT_FALSE(r->ScreenToLocal({540, 960}, local));
}

TEST_F(PlatformUICanvas, SafeAreaDefaultsToTheScreenAndGivesAnchors) {
    // The anchors are the safe area as fractions of the screen, so a rectangle given these anchors
    // keeps inside it on screens of different sizes.
    glm::vec2 lo, hi;
    Canvas::SafeAreaAnchors(lo, hi);
    EXPECT_EQ(lo, glm::vec2(0, 0));
    EXPECT_EQ(hi, glm::vec2(1, 1));
    // A notch of 96 px at the top and a home bar of 48 px at the bottom.
    Input::SetScreenSize(540, 960);
    // This rectangle is in pixels but counts up from the bottom edge, unlike screen points. It
    // spans 48 to 864 of 960, which gives the anchors 0.05 and 0.9.
    Canvas::SetSafeArea(Rect(0, 48, 540, 960 - 48 - 96));
    Canvas::SafeAreaAnchors(lo, hi);
    EXPECT_NEAR(lo.y, 48.0f / 960, 1e-6f);
    EXPECT_NEAR(hi.y, 1 - 96.0f / 960, 1e-6f);
    // At half scale one pixel is two canvas units, so the 48 px bar takes 96 units, the 96 px
    // notch takes 192, and 1632 remain between them.
    ExpectRect(canvas->SafeAreaInCanvas(), Rect(0, 96, 1080, 1920 - 96 - 192));
    // Clamped to the screen; a broken one falls back to the whole screen.
    Canvas::SetSafeArea(Rect(-10, 0, 2000, 960));
    // The rectangle ran from -10 to 1990 in x; cutting it to the screen leaves 0 to 540.
    ExpectRect(Canvas::SafeArea(), Rect(0, 0, 540, 960));
    // One component that is not a number discards the whole rectangle; the valid values are not
    // kept.
    Canvas::SetSafeArea(Rect(0, NAN, 10, 10));
    ExpectRect(Canvas::SafeArea(), Rect(0, 0, 540, 960));
}

// Counts how often the canvas has it lay out its children.
class CountingGroup final : public VerticalLayoutGroup {
public:
    // Counts calls and leaves the arranging to the base class. A call handles one axis, so a
    // single layout may add more than one; the tests therefore compare counts with each other and
    // not with a fixed number.
    void SetLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) override {
        ++layouts;
        VerticalLayoutGroup::SetLayout(children, axis, rectSize);
    }
    int layouts = 0;
};

TEST_F(PlatformUICanvas, LayoutRunsOnlyWhenSomethingItDependsOnChanged) {
    UIRect* list = Add("List", nullptr, {300, 600});
    auto* group = list->gameObject()->AddComponent<CountingGroup>();
    // Otherwise the spare height of the 600 high list would be shared out among the children, and
    // the sums below, which stack them directly from the top, would not hold.
    group->SetChildForceExpandHeight(false);
    UIRect* a = Add("A", list->gameObject(), {100, 50});
    UIRect* b = Add("B", list->gameObject(), {100, 80});
    world.Frames(2);
    // Taken after the frames in which the new objects are first laid out, so that work is not
    // counted against the quiet frames that follow.
    const int settled = group->layouts;
    world.Frames(5);
    EXPECT_EQ(group->layouts, settled) << "an unchanged screen is not laid out again";

    // Values set by the game, re-ordering and re-parenting are all noticed.
    // (Headless, with nothing drawing, layout waits for the first read.)
    a->SetSizeDelta({100, 70});
    world.Frames(1);
    // The list's top edge is at 960 + 300 = 1260. B follows A directly, so A's new height of 70
    // puts B's top at 1190. This read also triggers the pending layout, so it has to come before
    // the count is checked.
    EXPECT_NEAR(b->CanvasBounds().Max().y, 960 + 300 - 70, 1e-3f);
    EXPECT_GT(group->layouts, settled);

    // Sibling order is stacking order: B, 80 high, now starts at the top edge and A follows at
    // 1180.
    b->transform()->SetAsFirstSibling();
    world.Frames(1);
    EXPECT_NEAR(b->CanvasBounds().Max().y, 960 + 300, 1e-3f);
    EXPECT_NEAR(a->CanvasBounds().Max().y, 960 + 300 - 80, 1e-3f);

    UIRect* other = Add("Other", nullptr, {10, 10});
    // With false the child keeps its local values and not its place in the world. The list it
    // leaves has to be laid out again as well, though none of its remaining children changed.
    a->transform()->SetParent(other->transform(), false);
    world.Frames(1);
    EXPECT_NEAR(b->CanvasBounds().Max().y, 960 + 300, 1e-3f);
    EXPECT_EQ(list->gameObject()->transform()->ChildCount(), 1);

    // A moving transform changes placement without a new layout.
    const int beforeMove = group->layouts;
    // The group works with sizes and positions inside the list, and a transform moves the list
    // with all it holds. So B's top rises by 100 to 1360 while the group has nothing to recompute.
    list->transform()->SetLocalPosition({0, 100, 0});
    world.Frames(1);
    EXPECT_EQ(group->layouts, beforeMove);
    EXPECT_NEAR(b->CanvasBounds().Max().y, 960 + 300 + 100, 1e-3f);
}

// A change must be noticed even when the objects above it are unchanged, inactive or new to the
// canvas. Each stage first runs frames without changes, so that nothing still pending from an
// earlier stage can hide a missed one.
TEST_F(PlatformUICanvas, ChangesDeepUnderASettledCanvasAreNoticed) {
    UIRect* panel = Add("Panel", nullptr, {400, 200});
    UIRect* row = Add("Row", panel->gameObject(), {200, 100});
    UIRect* item = Add("Item", row->gameObject(), {50, 50});
    world.Frames(3);
    // All three rectangles share the canvas centre, so a 50 x 50 item starts at (515, 935).
    ExpectRect(item->CanvasBounds(), Rect(540 - 25, 960 - 25, 50, 50), "settled");

    // A moved grandchild under still parents, after frames in which nothing moved.
    world.Frames(3);
    // The left edge goes from 515 to 545, which the expectation writes as 540 + 5.
    item->transform()->SetLocalPosition({30, 0, 0});
    world.Frames(1);
    ExpectRect(item->CanvasBounds(), Rect(540 + 5, 960 - 25, 50, 50), "moved grandchild");

    // Moved while its parent is switched off: seen when the parent comes back.
    row->gameObject()->SetActive(false);
    world.Frames(2);
    // The item is inactive here because its parent is. The new position replaces the earlier 30
    // and does not add to it, so the left edge must end up at 515 - 30 = 485.
    item->transform()->SetLocalPosition({-30, 0, 0});
    world.Frames(2);
    (void)panel->CanvasBounds();
    world.Frames(1);
    // Nothing about the item changes from here on; switching the row on must be enough to bring
    // the earlier move into view.
    row->gameObject()->SetActive(true);
    world.Frames(1);
    ExpectRect(item->CanvasBounds(), Rect(540 - 55, 960 - 25, 50, 50), "moved while hidden");

    // A piece built and moved outside any canvas, then brought in: changes inside
    // it after its arrival still reach the canvas.
    GameObject* loose = GameObject::Create("Loose");
    // Built by hand because the fixture's helper would put it under the canvas, and this piece has
    // to exist and change outside any canvas first.
    UIRect* badge = loose->AddComponent<UIRect>();
    badge->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    badge->SetSizeDelta({20, 20});
    GameObject* dot = GameObject::Create("Dot", loose->transform());
    UIRect* dotRect = dot->AddComponent<UIRect>();
    dotRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    dotRect->SetSizeDelta({10, 10});
    dot->transform()->SetLocalPosition({1, 0, 0});
    world.Frames(1);
    // Local values are kept, so the badge, anchored to its parent's centre, lands in the middle of
    // the row at (540, 960).
    loose->transform()->SetParent(row->transform(), false);
    world.Frames(2);
    ExpectRect(dotRect->CanvasBounds(), Rect(540 + 1 - 5, 960 - 5, 10, 10), "brought in");
    world.Frames(2);
    // The x offset of 1 is replaced by 0, so the dot's left edge returns to 535 and only its
    // height on the canvas changes, by 40.
    dot->transform()->SetLocalPosition({0, 40, 0});
    world.Frames(1);
    ExpectRect(dotRect->CanvasBounds(), Rect(540 - 5, 960 + 40 - 5, 10, 10), "moved after arrival");
}

// The canvas a rectangle answers to is the outermost enabled one above it (the
// first canvas of each object counts), whatever canvas laid it out last and
// however the hierarchy changed since.
TEST_F(PlatformUICanvas, ARectangleNamesTheOutermostEnabledCanvasAfterEachChange) {
    // Works out the expected answer by walking to the top of the hierarchy. A later match
    // overwrites an earlier one, so the outermost wins; the result is null when no object above
    // has an enabled first canvas.
    const auto outermost = [](GameObject* o) {
        Canvas* root = nullptr;
        for (; o; o = o->Parent())
            if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
        return root;
    };
    UIRect* item = Add("Item");
    GameObject* otherObject = GameObject::Create("Other");
    otherObject->AddComponent<Canvas>();
    GameObject* twinObject = GameObject::Create("Twin");
    // The twin object holds two canvases, the first of them off. Since only the first counts, an
    // item below it belongs to no canvas even though the second is on.
    Canvas* firstTwin = twinObject->AddComponent<Canvas>();
    twinObject->AddComponent<Canvas>();
    firstTwin->SetEnabled(false);
    // Filled in by one step and used by a later one, so those two steps must keep their order.
    GameObject* top = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other: each changes the hierarchy the one before it left, and none
    // is undone unless a later step does so. The lambdas capture by reference and run while these
    // locals are alive.
    const Step steps[] = {
        {"laid out", [] {}},
        {"moved to another canvas", [&] { item->transform()->SetParent(otherObject->transform(), false); }},
        {"that canvas put under the first", [&] { otherObject->transform()->SetParent(canvasObject->transform()); }},
        {"the outer canvas off", [&] { canvas->SetEnabled(false); }},
        {"the outer canvas on", [&] { canvas->SetEnabled(true); }},
        {"a canvas above them all", [&] {
             top = GameObject::Create("Top");
             top->AddComponent<Canvas>();
             canvasObject->transform()->SetParent(top->transform());
         }},
        {"the canvas above switched off with its object", [&] { top->SetActive(false); }},
        {"under an object whose first canvas is off", [&] {
             item->transform()->SetParent(twinObject->transform(), false);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        // Asked before any layout has run, so an answer remembered from the last layout would fail
        // here. The second check, after layout, makes sure that laying out does not record a wrong
        // canvas.
        EXPECT_EQ(item->GetCanvas(), outermost(item->gameObject())) << step.what << ", at once";
        world.Frames(1);
        Canvas::UpdateAll(); // every root canvas lays out what it holds
        EXPECT_EQ(item->GetCanvas(), outermost(item->gameObject())) << step.what << ", laid out";
    }
}

// Root canvases come bottom first: by sorting order, and among equal orders in the
// order they were enabled; nested and disabled ones are not roots.
TEST_F(PlatformUICanvas, RootCanvasesComeBySortingOrderThenByWhenTheyWereEnabled) {
    // Values repeat on purpose, -1, 0 and 3 twice each, so that ties have to be settled by the
    // order of enabling.
    const int orders[] = {3, -1, 3, 0, -1, 2, 0};
    std::vector<Canvas*> made;
    for (int order : orders) {
        Canvas* c = GameObject::Create("C" + std::to_string(made.size()))->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        made.push_back(c);
    }
    GameObject::Create("Nested", made[0]->transform())->AddComponent<Canvas>();
    // Disabled before the first check, which takes the only order-2 canvas out of the list.
    made[5]->SetEnabled(false);
    // The fixture's own canvas has order 0 and came first.
    const std::vector<Canvas*> expected = {made[1], made[4], canvas, made[3], made[6], made[0], made[2]};
    // By order: -1 for canvases 1 and 4, 0 for the fixture's, 3 and 6, then 3 for 0 and 2. The
    // nested canvas is absent.
    EXPECT_EQ(Canvas::RootCanvases(), expected);
    made[5]->SetEnabled(true); // enabled again: last among the order-2 ones, of which it is the only one
    // Five canvases have an order below 2, so the enabled one comes sixth, at index 5, ahead of
    // the two with order 3.
    EXPECT_EQ(Canvas::RootCanvases()[5], made[5]);
    // The main canvas here is the first of the roots: the lowest order, and the earlier enabled of
    // the two at -1.
    EXPECT_EQ(Canvas::Main(), made[1]);
}

// ---- Layout groups -------------------------------------------------------------

using PlatformUILayout = UIWorld;

TEST_F(PlatformUILayout, HorizontalGroupSpacesPadsAndAlignsChildrenOfTheirOwnSize) {
    UIRect* row = Add("Row", nullptr, {600, 200});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The offsets are left, right, top and bottom: 30 in all across the width and 20 across the
    // height.
    group->SetPadding(RectOffset{10, 20, 5, 15});
    group->SetSpacing(10);
    // With expansion off the children stay together as one block and the spare room remains
    // outside it, which is what alignment then distributes.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    UIRect* kids[] = {Add("A", row->gameObject(), {100, 50}), Add("B", row->gameObject(), {50, 80}),
                      Add("C", row->gameObject(), {30, 20})};
    const glm::vec2 origin(540 - 300, 960 - 100); // the row's lower-left corner
    struct Case {
        Alignment alignment;
        float firstX;   // inset of the first child from the row's left edge
        float topOf[3]; // insets of each child's top from the row's top edge
    } cases[] = {
        {Alignment::UpperLeft, 10, {5, 5, 5}},
        // 600 - 30 padding - 180 content - 20 spacing = 370 spare; half before.
        {Alignment::MiddleCenter, 10 + 185, {5 + 65, 5 + 50, 5 + 80}},
        {Alignment::LowerRight, 10 + 370, {5 + 130, 5 + 100, 5 + 160}},
    };
    for (const Case& c : cases) {
        // Setting the alignment is enough to make the layout stale; the bounds read in the loop
        // below are already the new ones, with no frame in between.
        group->SetChildAlignment(c.alignment);
        float x = c.firstX;
        for (int i = 0; i < 3; ++i) {
            const Rect r = kids[i]->CanvasBounds();
            SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.alignment) << " child " << i);
            EXPECT_NEAR(r.min.x - origin.x, x, 1e-3f);
            // Canvas y goes up, so the inset from the top is the row's top edge less the child's.
            // Centred, the 50 high child has 200 - 20 - 50 = 130 to spare, half of it above, plus
            // the 5 of padding.
            EXPECT_NEAR(origin.y + 200 - r.Max().y, c.topOf[i], 1e-3f);
            // A group that does not control sizes only moves its children, so the sizes stay
            // exactly as they were set.
            EXPECT_EQ(r.size, kids[i]->SizeDelta());
            x += r.size.x + 10;
        }
    }
}

TEST_F(PlatformUILayout, ControlledChildrenShareTheRoomByMinPreferredAndFlexibleSizes) {
    UIRect* row = Add("Row", nullptr, {500, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // From here the widths come from the layout values and the children's own 100 is ignored: the
    // child with only a flexible width counts as 0 preferred.
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(20);
    UIRect* fixed = Add("Fixed", row->gameObject());
    UIRect* grow = Add("Grow", row->gameObject());
    UIRect* grow2 = Add("Grow2", row->gameObject());
    auto* fe = fixed->gameObject()->AddComponent<LayoutElement>();
    fe->SetMinWidth(60);
    fe->SetPreferredWidth(100);
    grow->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    auto* g2 = grow2->gameObject()->AddComponent<LayoutElement>();
    g2->SetFlexibleWidth(3);
    g2->SetPreferredWidth(40);

    // 500 - 40 spacing - 140 preferred = 320 spare, shared 1 : 3 by flexibility.
    EXPECT_NEAR(fixed->Size().x, 100, 1e-3f);
    // The flexible shares sum to 4, so one share is 320 / 4 = 80. The fixed child has no share and
    // stays at its preferred 100.
    EXPECT_NEAR(grow->Size().x, 80, 1e-3f);
    EXPECT_NEAR(grow2->Size().x, 40 + 240, 1e-3f);
    EXPECT_NEAR(grow->Size().y, 100, 1e-3f) << "heights are controlled too";
    EXPECT_NEAR(grow->CanvasBounds().min.x, fixed->CanvasBounds().Max().x + 20, 1e-3f);

    // Too narrow for the preferred sizes: between min and preferred.
    row->SetSizeDelta({140, 100}); // spacing and mins, and half of what preferred adds
    // After the spacing 100 remains. The minimums sum to 60 and the preferred widths to 140, so
    // each child gets (100 - 60) / (140 - 60) = half of the way: 60 + 20 here, and 0 + 20 for the
    // last child.
    EXPECT_NEAR(fixed->Size().x, 80, 1e-3f);
    EXPECT_NEAR(grow2->Size().x, 20, 1e-3f);

    // Force expand makes everyone flexible at least 1.
    row->SetSizeDelta({500, 100});
    group->SetChildForceExpandWidth(true);
    // Flexibilities 1, 1, 3 over 320 spare.
    EXPECT_NEAR(fixed->Size().x, 100 + 64, 1e-3f);
    // The shares now sum to 5, so one is 64. The last child keeps its own 3 because expansion
    // raises flexibility to at least 1 and does not add to it: 3 x 64 = 192.
    EXPECT_NEAR(grow2->Size().x, 40 + 192, 1e-3f);
}

TEST_F(PlatformUILayout, VerticalGroupStacksTopDownAndSkipsIgnoredAndInactiveChildren) {
    UIRect* column = Add("Column", nullptr, {200, 400});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(5);
    UIRect* a = Add("A", column->gameObject(), {200, 50});
    UIRect* hidden = Add("Hidden", column->gameObject(), {200, 50});
    UIRect* loose = Add("Loose", column->gameObject(), {20, 20});
    UIRect* b = Add("B", column->gameObject(), {200, 60});
    hidden->gameObject()->SetActive(false);
    // The rectangle stays a child of the column but takes no slot and no spacing, and its own
    // anchors place it.
    loose->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);

    const float top = 960 + 200;
    EXPECT_NEAR(a->CanvasBounds().Max().y, top, 1e-3f);
    // One height and one spacing, 50 + 5, although two more children stand between A and B in
    // sibling order.
    EXPECT_NEAR(b->CanvasBounds().Max().y, top - 55, 1e-3f);
    ExpectRect(loose->CanvasBounds(), Rect(540 - 10, 960 - 10, 20, 20), "ignored child keeps its place");

    hidden->gameObject()->SetActive(true);
    // Switched on, the child returns to the slot its sibling order gives it, and B moves down by
    // another 50 + 5.
    EXPECT_NEAR(hidden->CanvasBounds().Max().y, top - 55, 1e-3f);
    EXPECT_NEAR(b->CanvasBounds().Max().y, top - 110, 1e-3f);
}

TEST_F(PlatformUILayout, NestedGroupsAndFitterSizeContentFromTheInsideOut) {
    // A list whose height follows its rows; each row's height follows its cells.
    UIRect* list = Add("List", nullptr, {300, 10});
    // The list takes each row's height from the row's own group, which in turn reports the height
    // of its cell. Heights must therefore be gathered from the innermost objects before the list
    // can be sized.
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(true);
    group->SetChildControlWidth(true);
    group->SetChildForceExpandHeight(false);
    group->SetPadding(RectOffset{0, 0, 10, 10});
    group->SetSpacing(4);
    // The fitter replaces the list's own height of 10 with the preferred height its group reports.
    list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<UIRect*> rows;
    for (int i = 0; i < 3; ++i) {
        UIRect* row = Add("Row" + std::to_string(i), list->gameObject());
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetChildForceExpandHeight(false);
        // Cell heights are 30, 40 and 50, different so that a mixed-up row would show.
        Add("Cell", row->gameObject(), {50, 30.0f + 10.0f * static_cast<float>(i)});
        rows.push_back(row);
    }
    // Padding, three rows and two gaps: 148 in total.
    EXPECT_NEAR(list->Size().y, 10 + 30 + 4 + 40 + 4 + 50 + 10, 1e-3f);
    EXPECT_NEAR(rows[2]->Size().y, 50, 1e-3f);
    // Widths go the other way, from the outside in: the row fills the list's 300 and not the 50 of
    // its cell.
    EXPECT_NEAR(rows[0]->Size().x, 300, 1e-3f);

    // A new row grows the list.
    UIRect* extra = Add("Extra", list->gameObject());
    // The controlled height comes from this value and not from the rectangle's own size; the list
    // grows by it plus one more gap, to 252.
    extra->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    EXPECT_NEAR(list->Size().y, 148 + 4 + 100, 1e-3f);
}

TEST_F(PlatformUILayout, GridFillsCellsFromItsCornerAlongItsAxisUnderEachConstraint) {
    UIRect* area = Add("Grid", nullptr, {340, 400});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({20, 10});
    grid->SetPadding(RectOffset{0, 0, 0, 0});
    std::vector<UIRect*> cells;
    // The 1 x 1 size must not survive, since a grid gives every child the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Add("Cell" + std::to_string(i), area->gameObject(), {1, 1}));
    const glm::vec2 topLeft(540 - 170, 960 + 200);
    // Column and row of each cell, from the block's upper left.
    auto place = [&](int i) {
        const Rect r = cells[static_cast<size_t>(i)]->CanvasBounds();
        EXPECT_EQ(r.size, glm::vec2(100, 50));
        // Neighbouring cells start 100 + 20 units apart across and 50 + 10 down. Dividing by that
        // pitch gives the column and row, and rounding absorbs small float errors.
        return glm::ivec2(static_cast<int>(std::round((r.min.x - topLeft.x) / 120)),
                          static_cast<int>(std::round((topLeft.y - r.Max().y) / 60)));
    };
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        glm::ivec2 expected[5];
    } cases[] = {
        // 340 wide fits 3 cells of 100 with 20 between.
        {GridLayoutGroup::Constraint::Flexible,
         0,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {GridLayoutGroup::Constraint::FixedRowCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        // From the right: the short line keeps to the start corner.
        {GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        {GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        grid->SetConstraint(c.constraint);
        // The flexible case carries a count of 0, which means there is no count to set.
        if (c.count) grid->SetConstraintCount(c.count);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "constraint " << static_cast<int>(c.constraint) << " corner "
                                            << static_cast<int>(c.corner) << " cell " << i);
            // Row 0 is the top row wherever filling starts. With five cells in three columns from
            // the lower left, the first line is therefore row 1, and the incomplete line lies
            // above it.
            EXPECT_EQ(place(i), c.expected[i]);
        }
    }
}

TEST_F(PlatformUILayout, GridBlockFollowsChildAlignmentAndReportsItsSize) {
    UIRect* area = Add("Grid", nullptr, {400, 400});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetPadding(RectOffset{10, 10, 10, 10});
    grid->SetChildAlignment(Alignment::MiddleCenter);
    // Leaves the width of 400 alone, so at first there is spare room for the block to be centred
    // in.
    area->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    UIRect* a = Add("A", area->gameObject());
    Add("B", area->gameObject());
    // Two cells: a 200 x 100 block centred in the 380 x 380 inside of the padding.
    EXPECT_NEAR(a->CanvasBounds().min.x, 540 - 100, 1e-3f);
    // The block is as wide as the two cells in use, not the three columns allowed; otherwise the
    // first cell would start 50 further left.
    EXPECT_NEAR(a->CanvasBounds().Max().y, 960 + 50, 1e-3f);

    // A fitter sizes the grid to its rows: 3 columns, 4 cells make 2 rows.
    auto* fitter = area->gameObject()->GetComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Add("C", area->gameObject());
    Add("D", area->gameObject());
    // The reported width counts all three columns. With 10 of padding on each side the result is
    // 320 x 220, and both added cells are included without a frame having run.
    EXPECT_EQ(area->Size(), glm::vec2(20 + 300, 20 + 200));
}

TEST_F(PlatformUILayout, DegenerateSettingsStillGiveFiniteRectangles) {
    // On a one-pixel screen the scale factor is tiny, and the canvas size is found by dividing by
    // it, so the size could easily run out of range.
    Input::SetScreenSize(1, 1);
    UIRect* row = Add("Row", nullptr, {500, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetSpacing(NAN);
    group->SetPadding(RectOffset{NAN, 1e30f, -50, 0});
    UIRect* a = Add("A", row->gameObject());
    auto* element = a->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(NAN);
    element->SetFlexibleWidth(INFINITY);
    // A negative size delta with both anchors at one point asks for a negative extent, which also
    // enters the row's sum of widths.
    Add("B", row->gameObject(), {-100, -100});
    UIRect* grid = Add("Grid", nullptr, {0, 0});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // A cell with no extent and a negative gap bring the pitch between cells to zero or below, a
    // case where counting how many fit would divide by a bad number.
    g->SetCellSize({0, NAN});
    g->SetSpacing({-10, -10});
    g->SetConstraintCount(-4);
    for (int i = 0; i < 3; ++i) Add("Cell", grid->gameObject());

    EXPECT_TRUE(std::isfinite(canvas->Size().x) && canvas->Size().x > 0);
    for (UIRect* r : {row, a, grid}) {
        // Reading the bounds runs the layout with all these settings, so each rectangle is checked
        // after the groups have written to it.
        const Rect b = r->CanvasBounds();
        EXPECT_TRUE(std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.size.x) &&
                    std::isfinite(b.size.y))
            << r->gameObject()->Name();
    }
    // A count below one is raised to one, since lines are divided by it.
    EXPECT_EQ(g->ConstraintCount(), 1);
    // The same settings also have to get through whole frames, not only through direct reads.
    world.Frames(2);
}

// A grid whose incomplete last line is centred on its own, as a game grid does.
class CentredLastLineGrid final : public GridLayoutGroup {
protected:
    // Called for each line with the number of cells it holds. Full lines keep the base class's
    // offset, so they still align as one block; only a shorter line is aligned by its own length.
    float LineStartOffset(const Lines& lines, int line, int cellsInLine) const override {
        if (cellsInLine == lines.cellsPerLine) return GridLayoutGroup::LineStartOffset(lines, line, cellsInLine);
        const int a = lines.mainAxis;
        // There is one gap fewer than there are cells: two cells of 100 without spacing take 200.
        // The axis index picks x or y, so this works for grids filling in either direction.
        const float space =
            static_cast<float>(cellsInLine) * cellSize_[a] + static_cast<float>(cellsInLine - 1) * spacing_[a];
        return StartOffset(a, space, lines.rectSize);
    }
};

TEST_F(PlatformUILayout, DerivedGridsMayShiftEachLine) {
    UIRect* area = Add("Grid", nullptr, {300, 300});
    auto* grid = area->gameObject()->AddComponent<CentredLastLineGrid>();
    grid->SetCellSize({100, 100});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    // The override aligns through the same setting as the block, so a centred alignment is needed
    // for the last line to be centred.
    grid->SetChildAlignment(Alignment::UpperCenter);
    std::vector<UIRect*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Add("Cell", area->gameObject()));
    EXPECT_NEAR(cells[0]->CanvasBounds().min.x, 540 - 150, 1e-3f);
    // The last line is 200 wide in 300, so it starts 50 in from the left edge at 390. In the base
    // grid it would start at 390 itself, under the first cell.
    EXPECT_NEAR(cells[3]->CanvasBounds().min.x, 540 - 100, 1e-3f);
    EXPECT_NEAR(cells[4]->CanvasBounds().min.x, 540, 1e-3f);
}

TEST_F(PlatformUILayout, LabelsAskForTheirTextSize) {
    UIRect* label = Add("Label", nullptr, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Hi");
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Read before the text changes, as the measure for the longer line. The fitter has already
    // replaced the 10 x 10 set above.
    const glm::vec2 shortSize = label->Size();
    // Loose lower limits, because exact glyph sizes depend on the font.
    EXPECT_GT(shortSize.x, 20);
    EXPECT_GT(shortSize.y, 30);
    text->SetText("Hi there, a longer line");
    EXPECT_GT(label->Size().x, shortSize.x * 3);
    // The height stays that of one line: the fitter widens the label to its text, so the longer
    // text does not wrap.
    EXPECT_NEAR(label->Size().y, shortSize.y, 1e-3f);
}

} // namespace
