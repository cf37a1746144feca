/*
 * Checks the small UI helpers in a headless world, building objects by hand on one canvas and
 * stepping the engine by fixed amounts of time. Layout tests compare canvas rectangles with
 * positions worked out from cell, gap and window sizes; tween tests stop at chosen moments of the
 * delay and the motion. The last test builds the components from JSON templates and checks that a
 * bad value is reported with the path of its field. Screen size, safe area and game pause are set
 * through static calls, so a test that changes the latter two has to put them back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CenteredGridLayoutGroup.h"
#include "Extensions.h"
#include "GamePause.h"
#include "LoopScaler.h"
#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Object.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UIRect.h"
#include "SafeAreaUI.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// A headless world with one canvas over the portrait reference screen.
class UIHelpers : public ::testing::Test {
protected:
    // The screen size is set before the canvas exists, and the safe-area fractions below are
    // computed against these same 1080 x 1920 pixels.
    UIHelpers() {
        Input::SetScreenSize(1080, 1920);
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
    }
    // The safe area belongs to Canvas and not to one object, so without this a notch set by one
    // test would carry over into the next.
    ~UIHelpers() override { Canvas::ClearSafeArea(); }

    // A centred rectangle of the given size.
    UIRect* Add(const std::string& name, GameObject* parent, glm::vec2 size) {
        GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        UIRect* r = o->AddComponent<UIRect>();
        // With both anchors on one point the parent's size adds nothing, so the size delta is the
        // rectangle's actual size.
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta(size);
        return r;
    }
    // With the default step of a quarter second, four frames make exactly one second, with no
    // rounding in binary floating point.
    void Frame(float dt = 0.25f, int count = 1) {
        for (int i = 0; i < count; ++i) world.engine->Frame(dt);
    }

    TestWorld world{false};
    // Not owned: the fixture never deletes it, and tests use it as the default parent.
    GameObject* canvasObject = nullptr;
};

// ---- Centred grid ---------------------------------------------------------------

using UIHelpersCenteredGrid = UIHelpers;

TEST_F(UIHelpersCenteredGrid, TheLastShortLineIsCentredWhileFullLinesKeepTheirOffset) {
    // A 400 x 400 grid of 100 cells 10 apart, three to a line: a full line starts
    // 40 in; one of k cells starts (400 - 110 k + 10) / 2 in.
    struct Case {
        int count;
        // Two cells take 210 of the 400, so their line starts at (400 - 210) / 2 = 95; a single
        // cell starts at 150.
        float lastLineStart;
        // The same sum over the number of lines: one line starts at 150, two at 95 and three at
        // 40. With 5 cells, cell 4 is second in the second line and lies at 95 + 110 = 205 both
        // along and across.
        float crossStart; // of the block of lines, across them
    } cases[] = {{1, 150, 150}, {2, 95, 150}, {3, 40, 150}, {4, 150, 95}, {5, 95, 95}, {6, 40, 95}, {7, 150, 40}};
    const GridLayoutGroup::Axis axes[] = {GridLayoutGroup::Axis::Horizontal, GridLayoutGroup::Axis::Vertical};
    for (GridLayoutGroup::Axis axis : axes) {
        for (const Case& c : cases) {
            // Rows are filled along the horizontal axis and limited by a column count; columns are
            // the mirror image. The grid is square, so one table of numbers serves both.
            const bool rows = axis == GridLayoutGroup::Axis::Horizontal;
            SCOPED_TRACE(testing::Message() << (rows ? "rows" : "columns") << ", " << c.count << " cells");
            UIRect* area = Add("Grid", nullptr, {400, 400});
            auto* grid = area->gameObject()->AddComponent<Vorad::CenteredGridLayoutGroup>();
            grid->SetCellSize({100, 100});
            grid->SetSpacing({10, 10});
            grid->SetChildAlignment(Alignment::MiddleCenter);
            grid->SetStartAxis(axis);
            grid->SetConstraint(rows ? GridLayoutGroup::Constraint::FixedColumnCount
                                     : GridLayoutGroup::Constraint::FixedRowCount);
            grid->SetConstraintCount(3);
            std::vector<UIRect*> cells;
            // Cells start at 1 x 1, so finding them at 100 x 100 proves that the grid sized them.
            // No frame is played before the bounds are read, so reading them must already give the
            // finished layout.
            for (int i = 0; i < c.count; ++i) cells.push_back(Add("Cell", area->gameObject(), {1, 1}));

            const Rect box = area->CanvasBounds();
            // Rounds up to whole lines: 3 cells give 1 line, 4 give 2 and 7 give 3.
            const int lines = (c.count + 2) / 3;
            for (int i = 0; i < c.count; ++i) {
                const Rect r = cells[static_cast<size_t>(i)]->CanvasBounds();
                EXPECT_EQ(r.size, glm::vec2(100, 100));
                // Insets from the grid's left and top edges, along and across the line.
                const glm::vec2 inset(r.min.x - box.min.x, box.Max().y - r.Max().y);
                // Canvas y grows upwards, so the vertical inset above was measured from the top
                // edge down. Picking the component by axis lets the same checks serve rows and
                // columns.
                const float along = rows ? inset.x : inset.y;
                const float across = rows ? inset.y : inset.x;
                const int line = i / 3;
                // Only the last line may be short. When it is full, with 3 or 6 cells, the table
                // also gives 40, the start of the other lines.
                const float start = line == lines - 1 ? c.lastLineStart : 40.0f;
                EXPECT_NEAR(along, start + static_cast<float>(i % 3) * 110, 1e-3f) << "cell " << i;
                EXPECT_NEAR(across, c.crossStart + static_cast<float>(line) * 110, 1e-3f) << "cell " << i;
            }
            // Removed at once, so the next case starts with a fresh grid and no cells left from
            // this one.
            DestroyImmediate(area->gameObject());
        }
    }
}

TEST_F(UIHelpersCenteredGrid, AShortLineFromTheRightHandCornerIsCentredToo) {
    UIRect* area = Add("Grid", nullptr, {400, 400});
    auto* grid = area->gameObject()->AddComponent<Vorad::CenteredGridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetChildAlignment(Alignment::UpperCenter);
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<UIRect*> cells;
    // Five cells make a full row and a row of two. The full row spans 40 to 360, so cell 0 sits at
    // 40 + 220 = 260. The short one starts at 95, with cell 3 on its right at 95 + 110 = 205.
    for (int i = 0; i < 5; ++i) cells.push_back(Add("Cell", area->gameObject(), {1, 1}));
    const Rect box = area->CanvasBounds();
    auto left = [&](int i) { return cells[static_cast<size_t>(i)]->CanvasBounds().min.x - box.min.x; };
    // The full row fills from the right; the short one is centred, still right to left.
    EXPECT_NEAR(left(0), 260, 1e-3f);
    EXPECT_NEAR(left(2), 40, 1e-3f);
    EXPECT_NEAR(left(3), 205, 1e-3f);
    EXPECT_NEAR(left(4), 95, 1e-3f);
    // The block is aligned to the top here, so the second row begins just one cell and one gap
    // down, 100 + 10.
    EXPECT_NEAR(box.Max().y - cells[3]->CanvasBounds().Max().y, 110, 1e-3f);
}

// ---- Centring an item in a scroll view ------------------------------------------

class UIHelpersScrollFocus : public UIHelpers {
protected:
    UIHelpersScrollFocus() {
        // A 400 x 400 window onto a 400 x 1200 column, top edges together.
        view = Add("View", nullptr, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Add("Content", view->gameObject(), {0, 1200});
        // Stretched across the view's full width, so a size delta of 0 in x means 400 wide. With
        // anchors and pivot at the top, the 1200 of height hangs downwards from the view's upper
        // edge.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        // Leaves x as the fixed axis, whose position the helper is expected to hand back
        // unchanged.
        scroll->SetHorizontal(false);
    }
    // A 100 x 100 item whose centre is this far below the content's top.
    UIRect* Item(float fromTop) {
        UIRect* item = Add("Item", content->gameObject(), {100, 100});
        // Replaces the centred anchors given by Add, so the offset is measured from the content's
        // top edge; it is negative because y grows upwards.
        item->SetAnchors({0.5f, 1}, {0.5f, 1});
        item->SetAnchoredPosition({0, -fromTop});
        return item;
    }

    UIRect* view = nullptr;
    UIRect* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UIHelpersScrollFocus, GivesThePositionThatCentresTheItemClampedAtTheEnds) {
    struct Case {
        const char* what;
        float fromTop;
        // 1 is the top and 0 the bottom of the 1200 - 400 = 800 that can be scrolled. An item 300
        // down gives 700 / 800 = 0.875; one 50 down gives 950 / 800, which is clamped to 1, and
        // one 1150 down gives -150 / 800, clamped to 0.
        float expected; // (1200 - fromTop - 200) / 800, clamped
        bool centred;   // the item can be brought to the view's centre
    } cases[] = {
        {"at the start", 50, 1, false},
        {"near the start", 300, 0.875f, true},
        {"in the middle", 600, 0.5f, true},
        {"at the end", 1150, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIRect* item = Item(c.fromTop);
        scroll->SetHorizontalNormalizedPosition(0.3f);
        const glm::vec2 p = Vorad::Extensions::CalculateNormalizedPosition(scroll, item);
        EXPECT_NEAR(p.y, c.expected, 1e-4f);
        // Compared with what the scroll view reports rather than with 0.3, because the content is
        // exactly as wide as the view and has no horizontal room to scroll.
        EXPECT_FLOAT_EQ(p.x, scroll->HorizontalNormalizedPosition()) << "the fixed axis keeps its position";
        scroll->SetNormalizedPosition(p);
        // A clamped item stays off centre, since the content cannot scroll past its own ends.
        if (c.centred) {
            EXPECT_NEAR(item->CanvasBounds().Center().y, view->CanvasBounds().Center().y, 1e-2f);
        }
        DestroyImmediate(item->gameObject());
    }
}

TEST_F(UIHelpersScrollFocus, ContentThatFitsTheViewKeepsTheCurrentPosition) {
    // 300 high in a view of 400 leaves no distance to scroll, so the usual division by that
    // distance has no meaning and the current position must come back exactly.
    content->SetSizeDelta({0, 300});
    UIRect* item = Item(250);
    const glm::vec2 before = scroll->NormalizedPosition();
    const glm::vec2 p = Vorad::Extensions::CalculateNormalizedPosition(scroll, item);
    EXPECT_EQ(p, before);
}

TEST_F(UIHelpersScrollFocus, MissingPiecesGiveAPlainAnswer) {
    EXPECT_EQ(Vorad::Extensions::CalculateNormalizedPosition(nullptr, nullptr), glm::vec2(0));
    EXPECT_EQ(Vorad::Extensions::CalculateNormalizedPosition(scroll, nullptr), scroll->NormalizedPosition());
    // Only the link from the scroll view is cut. The content object itself stays, so Item() can
    // still parent to it below.
    scroll->SetContent(nullptr);
    EXPECT_EQ(Vorad::Extensions::CalculateNormalizedPosition(scroll, Item(100)), glm::vec2(0));
}

// ---- Safe area ------------------------------------------------------------------

using UIHelpersSafeArea = UIHelpers;

TEST_F(UIHelpersSafeArea, AnchorsToTheNotchedSafeAreaOnItsFirstFrameOnly) {
    // 30 px side insets, a 120 px notch at the top, a 60 px home bar at the bottom.
    Canvas::SetSafeArea(Rect(30, 60, 1020, 1740));
    UIRect* rect = Add("Safe", nullptr, {0, 0});
    // Stretched with no extra size, the rectangle covers exactly what its anchors span, so its
    // bounds can be compared with the safe area directly.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->gameObject()->AddComponent<Vorad::SafeAreaUI>();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0)) << "nothing before the first frame";
    Frame();
    EXPECT_NEAR(rect->AnchorMin().x, 30.0f / 1080, 1e-6f);
    EXPECT_NEAR(rect->AnchorMin().y, 60.0f / 1920, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().x, 1050.0f / 1080, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().y, 1800.0f / 1920, 1e-6f);
    const Rect bounds = rect->CanvasBounds();
    EXPECT_NEAR(bounds.min.y, 60, 1e-2f);
    EXPECT_NEAR(bounds.Max().y, 1800, 1e-2f);

    // This area has no side insets. Following it would move the left anchor to 0, so the old 30 /
    // 1080 shows that the first value was kept.
    Canvas::SetSafeArea(Rect(0, 0, 1080, 1800));
    Frame();
    EXPECT_NEAR(rect->AnchorMin().x, 30.0f / 1080, 1e-6f) << "later changes are not followed";
}

// ---- Scale in and out -----------------------------------------------------------

using UIHelpersScaleTween = UIHelpers;

TEST_F(UIHelpersScaleTween, AppearGrowsFromZeroAfterItsDelayWhileTheGameIsPaused) {
    GameObject* o = GameObject::Create("Tile");
    // The scale held at the time of the call is the one to grow back to; the call itself then sets
    // it to zero, before a frame is played.
    o->transform()->SetLocalScale(glm::vec3(2));
    int completed = 0;
    // The pause must not stop the tween, which has to run on unpaused time. It is also global, so
    // the test lifts it again at its end.
    Vorad::GamePause::Pause();
    TweenHandle h = Vorad::Extensions::ScaleAppear(
        o->transform(), 1, [&] { ++completed; }, Ease::Linear, 0.5f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(o->transform()->LocalScale(), glm::vec3(0));
    Frame(0.25f, 2);
    EXPECT_EQ(o->transform()->LocalScale(), glm::vec3(0)) << "still waiting";
    // One second of play: half a second of delay and half of the one-second growth, so the linear
    // scale is at 1 on its way to 2.
    Frame(0.25f, 2);
    EXPECT_NEAR(o->transform()->LocalScale().x, 1, 1e-4f);
    EXPECT_EQ(completed, 0);
    Frame(0.25f, 2);
    EXPECT_EQ(o->transform()->LocalScale(), glm::vec3(2));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    Vorad::GamePause::Unpause();
}

TEST_F(UIHelpersScaleTween, AppearWithAnOvershootEndsOnTheExactScale) {
    GameObject* o = GameObject::Create("Tile");
    o->transform()->SetLocalScale(glm::vec3(0.7f, 1.3f, 1));
    Vorad::Extensions::ScaleAppear(o->transform(), 0.25f, {}, Ease::OutBack);
    // 0.4 seconds go past the 0.25 of the tween. OutBack swings beyond its target before settling,
    // and the exact comparison on unequal axes shows that no remainder of that is left.
    Frame(0.1f, 4);
    EXPECT_EQ(o->transform()->LocalScale(), glm::vec3(0.7f, 1.3f, 1));
}

TEST_F(UIHelpersScaleTween, DisappearShrinksToZeroThenKeepsOrResetsTheScale) {
    struct Case {
        bool reset;
        glm::vec3 end;
    } cases[] = {{false, glm::vec3(0)}, {true, glm::vec3(3, 2, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reset ? "reset" : "kept at zero");
        GameObject* o = GameObject::Create("Tile");
        o->transform()->SetLocalScale(glm::vec3(3, 2, 1));
        // Stores the scale as the callback sees it; the number of entries also shows that it ran
        // exactly once.
        std::vector<glm::vec3> seenOnComplete;
        Vorad::GamePause::Pause();
        Vorad::Extensions::ScaleDisappear(
            o->transform(), 1, c.reset, [&] { seenOnComplete.push_back(o->transform()->LocalScale()); }, 0.25f,
            Ease::Linear);
        Frame(0.25f);
        EXPECT_EQ(o->transform()->LocalScale(), glm::vec3(3, 2, 1)) << "waits for its delay";
        // Half of the one-second shrink, after the quarter second of delay, so x is halfway from 3
        // to 0.
        Frame(0.25f, 2);
        EXPECT_NEAR(o->transform()->LocalScale().x, 1.5f, 1e-4f);
        Frame(0.25f, 2);
        ASSERT_EQ(seenOnComplete.size(), 1u);
        EXPECT_EQ(seenOnComplete[0], c.end) << "the scale is settled before the callback";
        EXPECT_EQ(o->transform()->LocalScale(), c.end);
        Vorad::GamePause::Unpause();
        DestroyImmediate(o);
    }
}

TEST_F(UIHelpersScaleTween, ATargetDestroyedMidwayOrMissingCallsNothingBack) {
    GameObject* o = GameObject::Create("Tile");
    int completed = 0;
    Vorad::Extensions::ScaleDisappear(o->transform(), 1, false, [&] { ++completed; });
    Frame(0.25f);
    DestroyImmediate(o);
    // 1.5 seconds is more than the tween's whole second, so a callback that had survived its
    // target would have run by now.
    Frame(0.5f, 3);
    EXPECT_EQ(completed, 0);

    // A null target gives an inactive handle, and the callback is dropped rather than called at
    // once or later.
    EXPECT_FALSE(Vorad::Extensions::ScaleAppear(nullptr, 1, [&] { ++completed; }).IsActive());
    EXPECT_FALSE(Vorad::Extensions::ScaleDisappear(nullptr, 1, true, [&] { ++completed; }).IsActive());
    Frame(0.5f, 3);
    EXPECT_EQ(completed, 0);
}

// ---- Looping motion -------------------------------------------------------------

using UIHelpersLoopScaler = UIHelpers;

TEST_F(UIHelpersLoopScaler, MovesAndScalesBackAndForthForEver) {
    GameObject* o = GameObject::Create("Arrow");
    o->transform()->SetLocalPosition({5, 0, 0});
    auto* loop = o->AddComponent<Vorad::LoopScaler>();
    loop->SetMoveAxe(Vorad::LoopAxe::Y);
    loop->SetScaleAxe(Vorad::LoopAxe::all);
    loop->SetMaxValue(2);
    loop->SetDuration(1);
    EXPECT_FALSE(loop->MoveTween().IsActive()) << "starts on its first frame";
    // The frame on which the motion starts is not fixed, so up to three are allowed. The bound
    // keeps a component that never starts from hanging the test, and the assertion after it
    // reports that case.
    for (int i = 0; i < 3 && !loop->MoveTween().IsActive(); ++i) Frame(0.25f);
    ASSERT_TRUE(loop->MoveTween().IsActive());
    // Sampled at whole loops of play, whenever the first frame fell.
    auto playTo = [&](float seconds) {
        while (loop->MoveTween().Elapsed() < seconds - 1e-4f) Frame(0.25f);
    };
    // One way takes a second, so odd seconds fall on the far end and even ones on the start: round
    // 1 looks at 3 and 4 seconds. Time is read from the tween, with a small tolerance so that
    // rounding does not cost an extra frame.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        playTo(2.0f * static_cast<float>(round) + 1);
        EXPECT_NEAR(o->transform()->LocalPosition().y, 2, 1e-4f);
        EXPECT_NEAR(o->transform()->LocalScale().z, 2, 1e-4f);
        playTo(2.0f * static_cast<float>(round) + 2);
        EXPECT_NEAR(o->transform()->LocalPosition().y, 0, 1e-4f);
        EXPECT_NEAR(o->transform()->LocalScale().x, 1, 1e-4f);
        EXPECT_FLOAT_EQ(o->transform()->LocalPosition().x, 5) << "other axes stay";
    }
}

TEST_F(UIHelpersLoopScaler, OneAxisOfScaleOnlyAndNoneStartsNothing) {
    GameObject* o = GameObject::Create("Pulse");
    auto* loop = o->AddComponent<Vorad::LoopScaler>();
    // The move axis is left unset, so only the scale tween may start. At 0.5 seconds, one way of
    // the loop, x has reached the maximum of 1.5.
    loop->SetScaleAxe(Vorad::LoopAxe::X);
    loop->SetMaxValue(1.5f);
    loop->SetDuration(0.5f);
    for (int i = 0; i < 3 && !loop->ScaleTween().IsActive(); ++i) Frame(0.25f);
    ASSERT_TRUE(loop->ScaleTween().IsActive());
    EXPECT_FALSE(loop->MoveTween().IsActive());
    while (loop->ScaleTween().Elapsed() < 0.5f - 1e-4f) Frame(0.25f);
    EXPECT_NEAR(o->transform()->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().y, 1);
    EXPECT_EQ(o->transform()->LocalPosition(), glm::vec3(0));
}

// ---- From templates -------------------------------------------------------------

using UIHelpersTemplates = UIHelpers;

TEST_F(UIHelpersTemplates, HelpersLoadFromTemplatesAndBadValuesNameTheirField) {
    // Wraps the given components in a minimal template and instantiates it under the canvas.
    // Errors are not caught here, so callers see the exception.
    auto build = [&](const std::string& components) {
        const std::string json = R"({"components": [)" + components + "]}";
        const Template tpl("Screens/Helpers", std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
        return Instantiate(tpl, canvasObject->transform());
    };
    // An axis may be written as a name or as a number: "Y" and 4 are both accepted, and 4 reads
    // back as all.
    GameObject* o = build(R"({"$type": "UIRect"}, {"$type": "SafeAreaUI"},
        {"$type": "CenteredGridLayoutGroup", "cellSize": [50, 60], "constraint": "FixedColumnCount"},
        {"$type": "LoopScaler", "_moveAxe": "Y", "_scaleAxe": 4, "_maxValue": 1.2, "_duration": 0.5})");
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->GetComponent<Vorad::SafeAreaUI>(), nullptr);
    EXPECT_EQ(o->GetComponent<Vorad::CenteredGridLayoutGroup>()->CellSize(), glm::vec2(50, 60));
    auto* loop = o->GetComponent<Vorad::LoopScaler>();
    EXPECT_EQ(loop->MoveAxe(), Vorad::LoopAxe::Y);
    EXPECT_EQ(loop->ScaleAxe(), Vorad::LoopAxe::all);
    EXPECT_FLOAT_EQ(loop->MaxValue(), 1.2f);

    struct Case {
        const char* component;
        // Where the error has to point. The index is 0 because the faulty component is the only
        // one in its template.
        const char* path;
    } cases[] = {
        {R"({"$type": "LoopScaler", "_moveAxe": 7})", "/components/0/_moveAxe"},
        {R"({"$type": "LoopScaler", "_scaleAxe": "W"})", "/components/0/_scaleAxe"},
        {R"({"$type": "LoopScaler", "_duration": -1})", "/components/0/_duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Building must throw, so reaching the line after it is itself a failure. The cases cover
        // a number outside the axes, an unknown axis name and a negative duration.
        try {
            build(c.component);
            ADD_FAILURE() << "built";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.JsonPath(), c.path);
        }
    }
}

} // namespace
