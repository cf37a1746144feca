// Costs of the interface toolkit on a busy screen: layout, hit tests, draw lists.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// Only the engine is owned here. The raw pointers borrow components living on game objects, so
// they must not be used once the engine is gone.
struct Screen {
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
    // Set to the footer. One benchmark changes its preferred height, another its scale.
    UIRect* pulsing = nullptr;
    // The second label in the header, rewritten in each timed pass of BM_UIEngineFrameWithTouch.
    Text* counter = nullptr;
    // Counted in Add, so the canvas root and the event system object, made directly, are not in
    // it. MakeScreen ends at 201.
    int elements = 0;
};

// Containers that draw nothing and labels pass false for image. They still get a UIRect and still
// count as elements.
UIRect* Add(Screen& s, const std::string& name, GameObject* parent, bool image = true) {
    GameObject* o = GameObject::Create(name, parent->transform());
    UIRect* r = o->AddComponent<UIRect>();
    if (image) o->AddComponent<Image>()->SetSprite("Panel");
    ++s.elements;
    return r;
}

// Goes through Add without an image, so the object carries a Text alone and the element count
// stays right.
Text* Label(Screen& s, GameObject* parent, const char* text) {
    UIRect* r = Add(s, "Label", parent, false);
    auto* t = r->gameObject()->AddComponent<Text>();
    t->SetFontSize(36);
    t->SetAlignment(Alignment::MiddleCenter);
    t->SetText(text);
    // Keeps the label from being a raycast target, which leaves the button image beneath it to
    // take the hit.
    t->SetRaycastTarget(false);
    return t;
}

// A lobby-like screen of about 200 elements: a header, a list of rows of icons in
// nested layout groups, a grid of cards, and a footer of labelled buttons.
std::unique_ptr<Screen> MakeScreen() {
    auto s = std::make_unique<Screen>();
    EngineOptions o;
    o.headless = true;
    o.assetsRoot = VORAD_SOURCE_ASSETS;
    s->engine = std::make_unique<Engine>(o);
    s->engine->Scenes().CreateScene("Bench");
    // The finger in BM_UIEngineFrameWithTouch, at x 540 to 559 and y 1800, lies within this size.
    Input::SetScreenSize(1080, 1920);
    GameObject* root = GameObject::Create("UI");
    s->canvas = root->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    UIRect* screen = Add(*s, "Screen", root, false);
    screen->gameObject()->AddComponent<CanvasGroup>();
    auto* column = screen->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetPadding(RectOffset{20, 20, 20, 20});
    column->SetSpacing(10);

    UIRect* header = Add(*s, "Header", screen->gameObject());
    header->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(150);
    Label(*s, header->gameObject(), "Arena");

    UIRect* list = Add(*s, "List", screen->gameObject());
    auto* rows = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->SetChildControlWidth(true);
    rows->SetChildControlHeight(true);
    rows->SetSpacing(6);
    // Each row adds 13 elements: itself, six cells and six icons. Ten rows make 130 of the 201.
    for (int i = 0; i < 10; ++i) {
        UIRect* row = Add(*s, "Row" + std::to_string(i), list->gameObject());
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetChildControlWidth(true);
        h->SetChildControlHeight(true);
        h->SetSpacing(8);
        for (int k = 0; k < 6; ++k) {
            UIRect* cell = Add(*s, "Cell", row->gameObject());
            cell->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
            UIRect* icon = Add(*s, "Icon", cell->gameObject());
            // The cell has no layout group, so the icon is placed by its own rect, inset by 8
            // units.
            icon->Stretch({8, 8}, {8, 8});
        }
    }

    UIRect* cards = Add(*s, "Cards", screen->gameObject(), false);
    // Header and footer state a preferred height, while the cards state a flexible one and so take
    // up the height left over.
    cards->gameObject()->AddComponent<LayoutElement>()->SetFlexibleHeight(1);
    auto* grid = cards->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({180, 120});
    grid->SetSpacing({12, 12});
    grid->SetChildAlignment(Alignment::UpperCenter);
    // On a canvas 1080 units wide the column's padding leaves 1040. Five cells fit in a line (5 *
    // 180 + 4 * 12 = 948), while six would need 1140, so 56 cards make 12 lines.
    for (int i = 0; i < 56; ++i) Add(*s, "Card", cards->gameObject());

    UIRect* footer = Add(*s, "Footer", screen->gameObject());
    footer->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(160);
    auto* buttons = footer->gameObject()->AddComponent<HorizontalLayoutGroup>();
    buttons->SetChildControlWidth(true);
    buttons->SetChildControlHeight(true);
    buttons->SetPadding(RectOffset{10, 10, 10, 10});
    buttons->SetSpacing(10);
    const char* names[] = {"Play", "Heroes", "Army", "Shop"};
    // The name serves as both object name and label text. Each button adds two elements, itself
    // and its label.
    for (const char* name : names) {
        UIRect* button = Add(*s, name, footer->gameObject());
        Label(*s, button->gameObject(), name);
    }
    s->counter = Label(*s, header->gameObject(), "0");
    // Must be an object with a LayoutElement: BM_UIScreenRelayoutEveryFrame uses that component
    // without a null check.
    s->pulsing = footer;
    // One whole frame runs before the screen is handed out, so first-frame work stays outside the
    // timed loops.
    s->engine->Frame(1.0f / 60);
    return s;
}

// The points a few fingers are at.
const glm::vec2 kTouches[] = {{540, 200}, {200, 1500}, {900, 800}, {540, 1700}};

// The touches are canvas points and Raycast is given screen points, hence the conversion. After
// the call, hits holds the results of the last touch.
void HitTest(Canvas* canvas, std::vector<RaycastResult>& hits) {
    for (const glm::vec2& p : kTouches) {
        // Clearing keeps the capacity, so the callers' reserve of 16 spares an allocation while a
        // touch gives no more hits than that.
        hits.clear();
        canvas->Raycast(canvas->CanvasToScreen(p), hits, true);
        benchmark::DoNotOptimize(hits.data());
    }
}

// Every frame something moved a layout input: full layout, world pass, draw list
// and four hit tests.
void BM_UIScreenRelayoutEveryFrame(benchmark::State& state) {
    // Each call of a benchmark function builds its own screen, so changes made by one benchmark do
    // not carry over to another. Work before the state loop is not timed.
    auto s = MakeScreen();
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    float height = 150;
    for (auto _ : state) {
        // Flips between 151 and 150, so each pass sets a value different from the last. The first
        // pass goes from the footer's 160 to 151. Both numbers are exact in a float, which makes
        // the equality test reliable.
        height = height == 150 ? 151 : 150;
        s->pulsing->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(height);
        s->canvas->UpdateLayout();
        s->canvas->BuildDrawList();
        HitTest(s->canvas, hits);
    }
    state.counters["elements"] = s->elements;
    // Read after the loop, so it describes the draw list of the last pass.
    state.counters["commands"] = static_cast<double>(s->canvas->DrawList().Commands().size());
}
BENCHMARK(BM_UIScreenRelayoutEveryFrame)->Unit(benchmark::kMicrosecond);

// A button pulses (a scale tween): no layout, placement and drawing only.
void BM_UIScreenAnimatedTransform(benchmark::State& state) {
    auto s = MakeScreen();
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        // The scale stays between 0.95 and 1.05. The first pass gives 1 + 0.05 * sin(0.01), about
        // 1.0005.
        s->pulsing->transform()->SetLocalScale(glm::vec3(1.0f + 0.05f * std::sin(t)));
        s->canvas->UpdateLayout();
        s->canvas->BuildDrawList();
        HitTest(s->canvas, hits);
    }
}
BENCHMARK(BM_UIScreenAnimatedTransform)->Unit(benchmark::kMicrosecond);

// Nothing changed: the change check, the draw list and the hit tests.
void BM_UIScreenUnchanged(benchmark::State& state) {
    auto s = MakeScreen();
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    for (auto _ : state) {
        // Still called with nothing altered, because finding that out is part of the cost
        // measured.
        s->canvas->UpdateLayout();
        s->canvas->BuildDrawList();
        HitTest(s->canvas, hits);
    }
}
BENCHMARK(BM_UIScreenUnchanged)->Unit(benchmark::kMicrosecond);

// Objects appear or go every frame (a pop-up, list items): the node list is rebuilt.
void BM_UIScreenRebuildEveryFrame(benchmark::State& state) {
    auto s = MakeScreen();
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    for (auto _ : state) {
        // A static call, not tied to this canvas. No object is really added or removed; the mark
        // alone brings on the rebuild.
        Canvas::MarkStructureDirty();
        s->canvas->UpdateLayout();
        s->canvas->BuildDrawList();
        HitTest(s->canvas, hits);
    }
}
BENCHMARK(BM_UIScreenRebuildEveryFrame)->Unit(benchmark::kMicrosecond);

// Whole engine frames with a finger held and moving, and a label counting up.
void BM_UIEngineFrameWithTouch(benchmark::State& state) {
    auto s = MakeScreen();
    // Pressed once and never released, so the finger is held through every timed frame. The frame
    // that follows takes in the press before timing starts.
    Input::PointerDown(1, {540, 1800});
    s->engine->Frame(1.0f / 60);
    int frame = 0;
    std::string text;
    for (auto _ : state) {
        ++frame;
        // x steps from 540 to 559 and then jumps back: frame 19 gives 559, frame 20 gives 540. The
        // position therefore differs in every pass.
        Input::PointerMove(1, {540.0f + static_cast<float>(frame % 20), 1800});
        // Counting starts at 1, so the text differs from the initial "0" and from the frame
        // before.
        text = std::to_string(frame);
        s->counter->SetText(text);
        s->engine->Frame(1.0f / 60);
    }
}
BENCHMARK(BM_UIEngineFrameWithTouch)->Unit(benchmark::kMicrosecond);

} // namespace
