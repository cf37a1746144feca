#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/IBeginDragHandler.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/IEndDragHandler.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerEnterHandler.h"
#include "Platform/UI/IPointerExitHandler.h"
#include "Platform/UI/IPointerUpHandler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;
using ::testing::ElementsAre;

namespace {

// Writes "tag.event" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }

protected:
    void Note(const char* what, const PointerEventData& e) {
        journal_->push_back(tag_ + "." + what + (e.pointerId != 1 ? "#" + std::to_string(e.pointerId) : ""));
    }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

class DragRecorder final : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using Recorder::Recorder;
    void OnBeginDrag(PointerEventData& e) override {
        Note("begin", e);
        start = e.pressPosition;
    }
    void OnDrag(PointerEventData& e) override {
        Note("drag", e);
        moved += e.delta;
        last = e.position;
    }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    glm::vec2 start{0}, moved{0}, last{0};
};

class UIEvents : public ::testing::Test {
protected:
    UIEvents() {
        Input::SetScreenSize(540, 960); // half the reference: event units stay 1080 x 1920
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A coloured box of size at a centre (canvas units), touchable.
    GameObject* Box(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        UIRect* r = o->AddComponent<UIRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta(size);
        // Relative to the parent's lower-left corner.
        r->SetAnchoredPosition(center);
        o->AddComponent<Image>();
        return o;
    }
    template <class R = Recorder>
    R* Record(GameObject* o, const std::string& tag) {
        return o->AddComponent<R>(&journal, tag);
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> HitNames(glm::vec2 p) {
        std::vector<std::string> names;
        for (const RaycastResult& r : events->RaycastAll(p)) names.push_back(r.gameObject->Name());
        return names;
    }

    std::vector<std::string> journal; // outlives the world: teardown may still report
    TestWorld world{false};
    GameObject* canvasObject = nullptr;
    EventSystem* events = nullptr;
    UITestDriver finger{1};
};

using PlatformUIEvents = UIEvents;

TEST_F(PlatformUIEvents, LaterSiblingsAndChildrenAreOnTopAndOnlyTargetsAreHit) {
    GameObject* back = Box("Back", {500, 500}, {400, 400});
    Box("Child", {200, 200}, {100, 100}, back); // centre (500, 500) on the canvas
    GameObject* front = Box("Front", {600, 500}, {200, 200});
    GameObject* glass = Box("Glass", {500, 500}, {50, 50});
    glass->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* hidden = Box("Hidden", {500, 500}, {60, 60});
    hidden->SetActive(false);

    EXPECT_THAT(HitNames({500, 500}), ElementsAre("Front", "Child", "Back"));
    EXPECT_THAT(HitNames({350, 500}), ElementsAre("Back"));
    EXPECT_TRUE(HitNames({100, 100}).empty());
    // Edges count as inside.
    EXPECT_THAT(HitNames({300, 300}), ElementsAre("Back"));

    // A second canvas sorted higher lies on top of the first.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    Box("Popup", {500, 500}, {10, 10}, overlay);
    EXPECT_EQ(HitNames({500, 500}).front(), "Popup");
    overlay->GetComponent<Canvas>()->SetSortingOrder(-5);
    EXPECT_EQ(HitNames({500, 500}).back(), "Popup");
    (void)front;
}

// The raycast keeps its list of targets between calls: a graphic switched on or off
// as a target, with nothing else changed, must be hit or passed over at once.
TEST_F(PlatformUIEvents, SwitchingATargetTakesEffectOnTheNextRaycast) {
    Box("Back", {500, 500}, {400, 400});
    Image* front = Box("Front", {500, 500}, {100, 100})->GetComponent<Image>();
    front->SetRaycastTarget(false);
    EXPECT_THAT(HitNames({500, 500}), ElementsAre("Back"));
    for (int pass = 0; pass < 2; ++pass) {
        front->SetRaycastTarget(true);
        EXPECT_THAT(HitNames({500, 500}), ElementsAre("Front", "Back"));
        EXPECT_EQ(events->Raycast({500, 500}).gameObject->Name(), "Front");
        front->SetRaycastTarget(false);
        EXPECT_THAT(HitNames({500, 500}), ElementsAre("Back"));
        EXPECT_EQ(events->Raycast({500, 500}).gameObject->Name(), "Back");
    }
}

TEST_F(PlatformUIEvents, CanvasGroupsLetTouchesThroughOrBlockHandlers) {
    GameObject* below = Box("Below", {500, 500}, {400, 400});
    Record(below, "below");
    GameObject* panel = Box("Panel", {500, 500}, {300, 300});
    Record(panel, "panel");
    auto* group = panel->AddComponent<CanvasGroup>();

    group->SetBlocksRaycasts(false);
    EXPECT_THAT(HitNames({500, 500}), ElementsAre("Below"));
    finger.TapAt({500, 500});
    EXPECT_THAT(Take(), ElementsAre("below.enter", "below.down", "below.up", "below.click", "below.exit"));

    // Not interactable: still hit (what lies below stays untouched), but no handler runs.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_THAT(HitNames({500, 500}), ElementsAre("Panel", "Below"));
    finger.TapAt({500, 500});
    EXPECT_TRUE(Take().empty());

    // Groups multiply down; one that ignores its parents decides alone.
    GameObject* inner = Box("Inner", {150, 150}, {100, 100}, panel);
    Record(inner, "inner");
    finger.TapAt({500, 500});
    EXPECT_TRUE(Take().empty());
    inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    finger.TapAt({500, 500});
    EXPECT_THAT(Take(), ElementsAre("inner.enter", "inner.down", "inner.up", "inner.click", "inner.exit"));
}

TEST_F(PlatformUIEvents, AClickNeedsTheReleaseOverThePressedObject) {
    GameObject* a = Box("A", {300, 500}, {200, 200});
    GameObject* b = Box("B", {700, 500}, {200, 200});
    Record(a, "a");
    Record(b, "b");

    finger.TapAt({300, 500});
    EXPECT_THAT(Take(), ElementsAre("a.enter", "a.down", "a.up", "a.click", "a.exit"));

    // Slide off onto B and let go there: A's press ends without a click.
    finger.PressAt({300, 500});
    finger.MoveTo({700, 500});
    finger.Release();
    EXPECT_THAT(Take(), ElementsAre("a.enter", "a.down", "a.exit", "b.enter", "a.up", "b.exit"));

    // Off and back on before letting go still clicks.
    finger.PressAt({300, 500});
    finger.MoveTo({300, 900});
    finger.MoveTo({310, 500});
    finger.Release();
    EXPECT_THAT(Take(), ElementsAre("a.enter", "a.down", "a.exit", "a.enter", "a.up", "a.click", "a.exit"));
}

TEST_F(PlatformUIEvents, EventsGoToTheNearestHandlerAndEnterExitFollowTheChain) {
    GameObject* button = Box("Button", {500, 500}, {400, 200});
    Record(button, "button");
    GameObject* icon = Box("Icon", {100, 100}, {100, 100}, button);   // left part
    GameObject* label = Box("Label", {300, 100}, {100, 100}, button); // right part
    Record(label, "label");
    (void)icon;

    // The icon has no handler: the button takes its press and its click.
    finger.PressAt({400, 500});
    EXPECT_THAT(Take(), ElementsAre("button.enter", "button.down"));
    // Icon to label: the button is under both, so it is not left.
    finger.MoveTo({600, 500});
    EXPECT_THAT(Take(), ElementsAre("label.enter"));
    finger.MoveTo({400, 500});
    finger.Release();
    EXPECT_THAT(Take(), ElementsAre("label.exit", "button.up", "button.click", "button.exit"));

    // The label has its own down handler: it takes the press and the click.
    finger.TapAt({600, 500});
    EXPECT_THAT(Take(), ElementsAre("label.enter", "button.enter", "label.down", "label.up", "label.click",
                                    "label.exit", "button.exit"));
}

TEST_F(PlatformUIEvents, DragsBeginPastTheThresholdAndTakeThePressFromAnotherObject) {
    GameObject* list = Box("List", {500, 800}, {600, 1000});
    auto* drag = Record<DragRecorder>(list, "list");
    GameObject* item = Box("Item", {300, 500}, {400, 100}, list); // centre (500, 800)
    Record(item, "item");
    events->SetDragThreshold(20);

    // A small wobble is still a tap on the item.
    finger.PressAt({500, 800});
    finger.MoveTo({505, 810});
    finger.Release();
    EXPECT_THAT(Take(), ElementsAre("item.enter", "list.enter", "item.down", "item.up", "item.click", "item.exit",
                                    "list.exit"));

    // Past the threshold the list drags; the item lets go and gets no click.
    finger.PressAt({500, 800});
    finger.MoveTo({500, 830});
    finger.MoveTo({500, 900}, 2);
    finger.Release();
    EXPECT_THAT(Take(), ElementsAre("item.enter", "list.enter", "item.down", "list.begin", "item.up", "list.drag",
                                    "item.exit", "list.drag", "list.drag", "list.end", "list.exit"));
    EXPECT_EQ(drag->start, glm::vec2(500, 800));
    EXPECT_NEAR(drag->moved.y, 100, 1e-3f);
    EXPECT_NEAR(drag->last.y, 900, 1e-3f);
}

TEST_F(PlatformUIEvents, TwoTouchesAreTrackedApart) {
    GameObject* left = Box("Left", {250, 500}, {300, 300});
    GameObject* right = Box("Right", {800, 500}, {300, 300});
    Record(left, "left");
    Record(right, "right");
    UITestDriver second(2);

    finger.PressAt({250, 500});
    second.PressAt({800, 500});
    EXPECT_TRUE(events->IsPointerOverUI(1));
    EXPECT_EQ(events->Pointer(2)->pointerPress.Get(), right);
    // The first finger leaves its button while the second lets go of its own.
    finger.MoveTo({250, 1500});
    second.Release();
    finger.Release();
    EXPECT_THAT(Take(), ElementsAre("left.enter", "left.down", "right.enter#2", "right.down#2", "left.exit",
                                    "right.up#2", "right.click#2", "right.exit#2", "left.up"));
    EXPECT_EQ(events->Pointer(1), nullptr);
}

// Destroys its own object as soon as it is clicked.
class SelfDestructor final : public Component, public IPointerClickHandler, public IPointerUpHandler {
public:
    void OnPointerUp(PointerEventData&) override { ++ups; }
    void OnPointerClick(PointerEventData&) override { DestroyImmediate(gameObject()); }
    static inline int ups = 0;
};

TEST_F(PlatformUIEvents, HandlersMayDestroyWhatTheyAreOnAndTouchesMayVanish) {
    GameObject* doomed = Box("Doomed", {500, 500}, {200, 200});
    doomed->AddComponent<SelfDestructor>();
    Record(doomed, "doomed");
    finger.TapAt({500, 500});
    EXPECT_THAT(Take(), ElementsAre("doomed.enter", "doomed.down", "doomed.up"));
    EXPECT_TRUE(HitNames({500, 500}).empty());

    // The pressed object goes mid-press: the release finds nothing to tell.
    GameObject* brief = Box("Brief", {500, 500}, {200, 200});
    Record(brief, "brief");
    finger.PressAt({500, 500});
    DestroyImmediate(brief);
    finger.Release();
    EXPECT_THAT(Take(), ElementsAre("brief.enter", "brief.down"));

    // Input reset while held (the window lost focus): the press ends without a click.
    GameObject* held = Box("Held", {500, 500}, {200, 200});
    Record(held, "held");
    finger.PressAt({500, 500});
    Input::Reset();
    world.Frames(1);
    EXPECT_THAT(Take(), ElementsAre("held.enter", "held.down", "held.up", "held.exit"));
}

// Switches the event system off when clicked, as a modal flow might.
class Disabler final : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { EventSystem::Current()->SetEnabled(false); }
};

TEST_F(PlatformUIEvents, AHandlerMaySwitchTheEventSystemOffMidDispatch) {
    GameObject* off = Box("Off", {250, 500}, {300, 300});
    off->AddComponent<Disabler>();
    GameObject* held = Box("Held", {800, 500}, {300, 300});
    Record(held, "held");
    UITestDriver second(2);
    second.PressAt({800, 500});
    finger.TapAt({250, 500});
    // The other finger's press ends with the dispatch, without a click.
    EXPECT_THAT(Take(), ElementsAre("held.enter#2", "held.down#2", "held.up#2", "held.exit#2"));
    second.Release();
    finger.TapAt({800, 500});
    EXPECT_TRUE(Take().empty());

    events->SetEnabled(true);
    finger.TapAt({800, 500});
    EXPECT_EQ(Take().size(), 5u);
}

TEST_F(PlatformUIEvents, TheTestDriverFindsAndTapsByPathAndSaysWhyNot) {
    GameObject* screen = GameObject::Create("Screen", canvasObject->transform());
    screen->AddComponent<UIRect>();
    GameObject* play = Box("Play", {540, 300}, {300, 120}, screen);
    Record(play, "play");
    EXPECT_EQ(UITestDriver::Find("Canvas/Screen/Play"), play);
    EXPECT_EQ(UITestDriver::Find("Screen/Play"), play);
    EXPECT_EQ(UITestDriver::Find("Play"), play);
    EXPECT_EQ(UITestDriver::Find("Screen/Nothing"), nullptr);

    EXPECT_TRUE(finger.Tap("Screen/Play"));
    EXPECT_THAT(Take(), ElementsAre("play.enter", "play.down", "play.up", "play.click", "play.exit"));

    GameObject* cover = Box("Cover", {540, 300}, {400, 200});
    EXPECT_FALSE(finger.Tap(play));
    EXPECT_THAT(finger.LastError(), ::testing::HasSubstr("'Cover' is"));
    DestroyImmediate(cover);
    play->SetActive(false);
    EXPECT_FALSE(finger.Tap(play));
    EXPECT_THAT(finger.LastError(), ::testing::HasSubstr("inactive"));
    EXPECT_FALSE(finger.Tap("Missing"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(PlatformUIEvents, OnlyTheFirstEventSystemDispatches) {
    GameObject* box = Box("Box", {500, 500}, {200, 200});
    Record(box, "box");
    GameObject::Create("Second")->AddComponent<EventSystem>();
    finger.TapAt({500, 500});
    EXPECT_EQ(Take().size(), 5u) << "each event once";
    EXPECT_EQ(EventSystem::Current(), events);
}

} // namespace
