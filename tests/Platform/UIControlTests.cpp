/*
 * Drives a slider, a scroll view, a text field and a joystick with simulated touches and keys,
 * then checks their values, layout and events. A common fixture sets up a 1080 x 1920 screen with
 * a canvas and an event system, and a fixture derived from it assembles one control from plain
 * rectangles. Finger positions and rectangle centres share the same coordinates, so expected
 * values follow from the layout numbers. Subscribed handlers append what they receive to vectors,
 * which lets a test check the order of notifications as well as the final state.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

class UIControls : public ::testing::Test {
protected:
    UIControls() {
        Input::SetScreenSize(1080, 1920);
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A rectangle of size centred at a point of its parent (from the parent's lower
    // left), or filling the parent when size is zero.
    UIRect* Rect(const std::string& name, GameObject* parent, glm::vec2 center = {0, 0}, glm::vec2 size = {0, 0}) {
        // A null parent means the canvas itself, so top-level controls are placed in screen
        // coordinates.
        GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        UIRect* r = o->AddComponent<UIRect>();
        if (size != glm::vec2(0)) {
            // With both anchors on the parent's lower left corner, the size delta is the full size
            // and the anchored position counts from that corner.
            r->SetAnchors({0, 0}, {0, 0});
            r->SetSizeDelta(size);
            r->SetAnchoredPosition(center);
        }
        return r;
    }
    // Returns the image, from which callers reach the object or its rectangle to add the control
    // and its parts.
    Image* Box(const std::string& name, GameObject* parent, glm::vec2 center = {0, 0}, glm::vec2 size = {0, 0}) {
        return Rect(name, parent, center, size)->gameObject()->AddComponent<Image>();
    }

    // Drags from one point to another, the first step just past the drag threshold.
    void Scroll(glm::vec2 from, glm::vec2 to) {
        finger.PressAt(from);
        // The two points must differ, or normalize divides by zero. These first 30 units are used
        // up by starting the drag, so content moves by the distance less 30: a drag from 800 to
        // 1130 scrolls 300.
        finger.MoveTo(from + glm::normalize(to - from) * 30.0f);
        finger.MoveTo(to, 4);
        finger.Release();
    }

    // What handlers saw; declared before the world, whose teardown may still report.
    std::vector<std::string> values, ended;
    // As a member it exists before the constructor body creates the first object.
    TestWorld world{false};
    GameObject* canvasObject = nullptr;
    UITestDriver finger{1};
};

// ---- Slider -------------------------------------------------------------------

class PlatformUISlider : public UIControls {
protected:
    // The slider spans x 320 to 760. Insetting the handle area by 20 on both sides leaves 340 to
    // 740 for the handle's centre, which is the range At() maps from 0 to 1, while the fill area
    // keeps the full width.
    PlatformUISlider() {
        // 440 wide with a 40-unit handle travelling over the middle 400.
        Image* back = Box("Slider", nullptr, {540, 960}, {440, 40});
        slider = back->gameObject()->AddComponent<Slider>();
        UIRect* fillArea = Rect("FillArea", back->gameObject());
        fill = Box("Fill", fillArea->gameObject())->GetRect();
        UIRect* handleArea = Rect("HandleArea", back->gameObject());
        handleArea->Stretch({20, 0}, {20, 0});
        handle = Box("Handle", handleArea->gameObject())->GetRect();
        // The slider moves the handle by its anchors, so the width has to come from the size
        // delta.
        handle->SetSizeDelta({40, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
    // The point at a fraction of the handle's travel.
    static glm::vec2 At(float t) { return {540 - 200 + 400 * t, 960}; }

    Slider* slider = nullptr;
    UIRect* fill = nullptr;
    UIRect* handle = nullptr;
    // Every notified value in order; a call that leaves the value alone or is silent adds nothing.
    std::vector<float> changes;
};

TEST_F(PlatformUISlider, ValuesAreClampedAndShownByFillAndHandle) {
    slider->SetRange(10, 20);
    // (12.5 - 10) / (20 - 10) gives 0.25, which becomes the fill's right anchor and the handle's
    // anchor.
    slider->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(0.25f, 1));
    EXPECT_EQ(handle->AnchorMin().x, 0.25f);
    EXPECT_NEAR(handle->CanvasBounds().Center().x, At(0.25f).x, 1e-3f);

    // Clamped to 20, the top of the range.
    slider->SetValue(99);
    // NaN ends up as the minimum, which is the second 10 in the list below.
    slider->SetValue(NAN);
    slider->SetWholeNumbers(true);
    slider->SetValue(13.4f);
    slider->SetValue(13.2f); // the same whole number: no change
    // Changes the value silently, so 15 is missing from the list although Value() returns it.
    slider->SetValueWithoutNotify(15);
    // The new range already moves the value from 0 to 10.
    EXPECT_THAT(changes, ::testing::ElementsAre(10, 12.5f, 20, 10, 13));
    EXPECT_EQ(slider->Value(), 15);

    // Reversed, and with a filled image the fill amount follows instead.
    slider->SetDirection(Slider::Direction::RightToLeft);
    // 15 lies halfway from 10 to 20, and the reversed fill covers the right half, from 0.5 to 1.
    EXPECT_EQ(fill->AnchorMin(), glm::vec2(0.5f, 0));
    auto* image = fill->GetComponent<Image>();
    // From here the image does the cutting, so the anchors must open to the whole area; otherwise
    // the fill would be shortened twice. 12 gives an amount of 0.2.
    image->SetType(Image::Type::Filled);
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.2f);
    EXPECT_EQ(fill->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(1, 1));
}

TEST_F(PlatformUISlider, PressingSetsTheValueAndDraggingFollowsAtOnce) {
    // The handle rests at x 340 and reaches to 360, so this press at 440 misses it and the value
    // jumps to the finger.
    finger.PressAt(At(0.25f));
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    // No drag threshold for sliders: the first small move already counts.
    finger.MoveTo(At(0.27f));
    EXPECT_NEAR(slider->Value(), 0.27f, 1e-4f);
    // x 940 is far past the end of the travel, and the value stops at 1.
    finger.MoveTo(At(1.5f));
    EXPECT_EQ(slider->Value(), 1);
    finger.Release();

    // On the handle the finger's offset is kept: no jump, then relative motion.
    slider->SetValue(0.5f);
    // x 555 is within the handle, which covers 520 to 560. Without keeping the offset of 15 the
    // value would jump to 0.5375.
    finger.PressAt(At(0.5f) + glm::vec2(15, 0));
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);
    finger.MoveTo(At(0.6f) + glm::vec2(15, 0));
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
    finger.Release();

    slider->SetDirection(Slider::Direction::RightToLeft);
    // Reversed, a tenth of the way from the left means 1 - 0.1.
    finger.TapAt(At(0.1f));
    EXPECT_NEAR(slider->Value(), 0.9f, 1e-4f);

    slider->SetInteractable(false);
    // An enabled slider would go to 0.7 here.
    finger.TapAt(At(0.3f));
    EXPECT_NEAR(slider->Value(), 0.9f, 1e-4f);
}

// ---- Scroll view --------------------------------------------------------------

class PlatformUIScrollRect : public UIControls {
protected:
    PlatformUIScrollRect() {
        // A 400 x 400 window onto a 400 x 1200 column, top edges together.
        UIRect* view = Box("View", nullptr, {540, 960}, {400, 400})->GetRect();
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Rect("Content", view->gameObject());
        // Anchored along the view's top edge with the pivot on top, the content keeps the view's
        // width and grows downwards. 1200 - 400 leaves 800 units hidden, the length that the
        // normalized position spans.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.Subscribe([this](glm::vec2 p) { positions.push_back(p); });
    }
    // Scrolling down the column raises its top edge above viewTop: by 0 at position 1, by 800 at
    // position 0.
    float Top() { return content->CanvasBounds().Max().y; }

    ScrollRect* scroll = nullptr;
    UIRect* content = nullptr;
    std::vector<glm::vec2> positions;
    const float viewTop = 960 + 200;
};

TEST_F(PlatformUIScrollRect, NormalizedPositionMapsTheHiddenLength) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the top is shown";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Top(), viewTop + 800, 1e-3f);
    // (1 - 0.25) * 800 raises the content by 600; the 0.3 must have no effect on x.
    scroll->SetNormalizedPosition({0.3f, 0.25f});
    EXPECT_NEAR(Top(), viewTop + 600, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_NEAR(content->CanvasBounds().min.x, 540 - 200, 1e-3f) << "horizontal scrolling is off";

    // Content no taller than the view has nowhere to go.
    content->SetSizeDelta({0, 300});
    // The hidden length is now negative, 300 - 400, so the position cannot be found by dividing by
    // it and reads 0 whatever was set.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0);
    EXPECT_TRUE(std::isfinite(scroll->VerticalNormalizedPosition()));
}

TEST_F(PlatformUIScrollRect, ClampedDraggingStopsAtTheEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content stays where the finger left it, so exact positions can be
    // checked after the release.
    scroll->SetInertia(false);
    // The drag starts once past the threshold; from there the content follows.
    Scroll({540, 800}, {540, 1130});
    // The finger goes from 830, where the drag took hold, to 1130, so the content moves 300 and
    // the position becomes 0.625.
    EXPECT_NEAR(Top(), viewTop + 300, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 300.0f / 800, 1e-4f);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 1 - 300.0f / 800, 1e-4f);

    // Asks for 1070 more where 500 are left, and the next drag overshoots the other end in the
    // same way.
    Scroll({540, 800}, {540, 1900});
    EXPECT_NEAR(Top(), viewTop + 800, 1e-3f);
    Scroll({540, 1100}, {540, 0});
    EXPECT_NEAR(Top(), viewTop, 1e-3f);
}

TEST_F(PlatformUIScrollRect, ElasticContentStretchesPastAnEdgeAndSpringsBack) {
    // The movement type is left at its default, which is the elastic one. With inertia off, the
    // return below is the spring's work alone.
    scroll->SetInertia(false);
    finger.PressAt({540, 1000});
    finger.MoveTo({540, 800}, 4); // pulls the top 200 below the view's top
    const float pulled = viewTop - Top();
    // Wide bounds on purpose: the content must give way, but by less than the finger's 200,
    // without fixing the resistance formula.
    EXPECT_GT(pulled, 10);
    EXPECT_LT(pulled, 200);
    finger.Release();
    UITestDriver::Frames(60);
    EXPECT_NEAR(Top(), viewTop, 0.5f);
}

TEST_F(PlatformUIScrollRect, ReleasedContentCoastsAndSlowsDown) {
    // Clamped, so no spring adds to the motion being measured.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    finger.PressAt({540, 800});
    // Uses up at most 300 of the 800 units, leaving room to coast before the end stops it.
    finger.MoveTo({540, 1100}, 5);
    finger.Release();
    const float atRelease = Top();
    UITestDriver::Frames(1);
    // Distance covered in one frame stands for speed; the same is measured again ten frames later.
    const float speed1 = Top() - atRelease;
    UITestDriver::Frames(10);
    const float before = Top();
    UITestDriver::Frames(1);
    const float speed2 = Top() - before;
    EXPECT_GT(speed1, 0);
    EXPECT_LT(speed2, speed1);
    UITestDriver::Frames(600);
    // An exact comparison: velocity has to reach zero, not just become small.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
    EXPECT_LE(Top(), viewTop + 800 + 1e-3f);
}

// ---- Text field ---------------------------------------------------------------

class PlatformUIInputField : public UIControls {
protected:
    PlatformUIInputField() {
        Image* back = Box("NameField", nullptr, {540, 1200}, {600, 100});
        field = back->gameObject()->AddComponent<InputField>();
        UIRect* textRect = Rect("Text", back->gameObject());
        label = textRect->gameObject()->AddComponent<Text>();
        label->SetFontSize(40);
        label->SetAlignment(Alignment::MiddleLeft);
        placeholder = Rect("Placeholder", back->gameObject())->gameObject()->AddComponent<Text>();
        placeholder->SetText("Enter a name");
        // The caret is a child of the text's rectangle, so it shares the label's space. The tests
        // read its visibility from the colour's alpha.
        caret = Box("Caret", textRect->gameObject());
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->SetCaret(caret->GetRect());
        field->onValueChanged.Subscribe([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); });
        // Something to tap outside the field, used to take the focus away.
        Box("Elsewhere", nullptr, {540, 400}, {200, 200});
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    Image* caret = nullptr;
};

TEST_F(PlatformUIInputField, ATapFocusesAndTypingEditsUntilEnter) {
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(caret->GetColor().a, 0) << "no caret without focus";
    // Typing without focus is dropped and leaves no entry in values.
    UITestDriver::Type("ignored");
    EXPECT_EQ(field->GetText(), "");

    ASSERT_TRUE(finger.Tap(UITestDriver::Find("NameField")));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(EventSystem::TextInputWanted());
    UITestDriver::Type("Vor");
    // The newline and tab are filtered out of typed text, and this newline does not end editing as
    // the Enter key does. The call counts as one change, "Vorad!".
    UITestDriver::Type("ad\n\t!");
    EXPECT_EQ(field->GetText(), "Vorad!");
    EXPECT_EQ(label->GetText(), "Vorad!");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(caret->GetColor().a, 1);
    const float caretAfterSix = caret->GetRect()->CanvasBounds().Center().x;

    UITestDriver::PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Vorad");
    EXPECT_LT(caret->GetRect()->CanvasBounds().Center().x, caretAfterSix);
    // The caret moves; typing goes in where it is.
    UITestDriver::PressKey(Key::Left);
    UITestDriver::PressKey(Key::Left);
    // Two steps left from the end put the caret between "Vor" and "ad".
    UITestDriver::Type("-");
    EXPECT_EQ(field->GetText(), "Vor-ad");

    UITestDriver::PressKey(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(EventSystem::TextInputWanted());
    // One entry per edit: moving the caret and pressing Enter change no text. Enter reports the
    // final text once through onEndEdit.
    EXPECT_THAT(values, ::testing::ElementsAre("Vor", "Vorad!", "Vorad", "Vor-ad"));
    EXPECT_THAT(ended, ::testing::ElementsAre("Vor-ad"));
    UITestDriver::Type("more");
    EXPECT_EQ(field->GetText(), "Vor-ad");
}

TEST_F(PlatformUIInputField, BackspaceRemovesWholeCharactersAndHoldingRepeats) {
    finger.Tap(field->gameObject());
    // In UTF-8 the é takes two bytes and the emoji four, so removing single bytes would leave
    // broken text.
    UITestDriver::Type("aé😀");
    UITestDriver::PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "aé");
    UITestDriver::PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "a");

    UITestDriver::Type("bcdefghij");
    // Held down until the KeyUp below. The first character goes on the next frame, leaving 9 of
    // the 10 letters.
    Input::KeyDown(Key::Backspace);
    UITestDriver::Frames(1);
    EXPECT_EQ(field->GetText(), "abcdefghi");
    UITestDriver::Frames(30); // the repeat starts after half a second
    UITestDriver::Frames(3);
    Input::KeyUp(Key::Backspace);
    UITestDriver::Frames(5);
    // One to four repeats may have happened by now; the bounds leave the exact rate open.
    EXPECT_LT(field->GetText().size(), 9u);
    EXPECT_GE(field->GetText().size(), 5u);
}

TEST_F(PlatformUIInputField, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    field->SetCharacterLimit(12);
    finger.Tap(field->gameObject());
    UITestDriver::Type("abcdefghijk"); // 11 units
    // The emoji needs two UTF-16 units, so it is refused whole although one unit is free.
    UITestDriver::Type("😀");           // 2 more would make 13
    EXPECT_EQ(field->GetText(), "abcdefghijk");
    // Characters are tried one by one: the emoji is skipped, and the z still takes the twelfth
    // unit.
    UITestDriver::Type("😀z");
    EXPECT_EQ(field->GetText(), "abcdefghijkz");

    // Zero means no limit, so all 14 units are kept.
    field->SetCharacterLimit(0);
    field->SetText("name😀😀😀😀😀");
    EXPECT_EQ(field->GetText(), "name😀😀😀😀😀");
    // Cutting to 9 units keeps 2 emoji: the third would be split.
    field->SetCharacterLimit(9);
    // Lowering the limit trims existing text at once, here to 4 + 2 * 2 = 8 units, one below the
    // limit.
    EXPECT_EQ(field->GetText(), "name😀😀");
    // Broken bytes and controls never get in.
    field->SetText(std::string("a\xff\x01") + "b");
    // The invalid byte 0xFF becomes the replacement character U+FFFD, while the control character
    // disappears. The literals are split because a b right after the escape would be read as
    // another hex digit.
    EXPECT_EQ(field->GetText(), "a\xEF\xBF\xBD"
                                "b");
}

TEST_F(PlatformUIInputField, EscapeRestoresAndATapElsewhereEndsEditing) {
    field->SetText("Alice");
    values.clear();
    finger.Tap(field->gameObject());
    UITestDriver::Type("XYZ");
    UITestDriver::PressKey(Key::Escape);
    // Escape goes back to the text from when editing began, and still reports the end of editing
    // with that restored text.
    EXPECT_EQ(field->GetText(), "Alice");
    EXPECT_THAT(ended, ::testing::ElementsAre("Alice"));

    finger.Tap(field->gameObject());
    UITestDriver::Type("!");
    // Losing the focus to another tap keeps the edit, unlike Escape.
    ASSERT_TRUE(finger.Tap(UITestDriver::Find("Elsewhere")));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, ::testing::ElementsAre("Alice", "Alice!"));

    field->SetInteractable(false);
    finger.Tap(field->gameObject());
    EXPECT_FALSE(field->IsFocused());
}

// ---- Controls missing their parts -----------------------------------------------

using PlatformUIControls = UIControls;

TEST_F(PlatformUIControls, ControlsWithoutTheirPartsOrRoomDoNothingHarmful) {
    // Nothing to fill, no handle, no content, no text, no size.
    auto* slider = Box("Slider", nullptr, {200, 200}, {100, 40})->gameObject()->AddComponent<Slider>();
    auto* scroll = Box("Scroll", nullptr, {600, 200}, {200, 200})->gameObject()->AddComponent<ScrollRect>();
    auto* field = Box("Field", nullptr, {200, 600}, {300, 80})->gameObject()->AddComponent<InputField>();
    // Made 1 x 1 and shrunk afterwards, because Rect() takes a size of zero to mean filling the
    // parent. The flat box below goes the same way.
    Image* point = Box("Stick", nullptr, {600, 600}, {1, 1});
    point->GetRect()->SetSizeDelta({0, 0});
    auto* stick = point->gameObject()->AddComponent<Joystick>();
    Box("Flat", nullptr, {800, 800}, {100, 1})->GetRect()->SetSizeDelta({100, 0});

    finger.Drag({200, 200}, {260, 200}, 3);
    EXPECT_EQ(slider->Value(), 0);
    finger.Drag({600, 200}, {600, 400}, 3);
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(0));
    scroll->SetNormalizedPosition({0.5f, NAN});
    // The stick's range is zero here, so the direction must not come from dividing by it.
    finger.PressAt({600, 600});
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    finger.Release();
    EXPECT_TRUE(finger.Tap(field->gameObject()));
    // The field keeps its own text and works without a label to show it.
    UITestDriver::Type("ok");
    EXPECT_EQ(field->GetText(), "ok");
    EXPECT_FALSE(UITestDriver::IsTappable(UITestDriver::Find("Flat"))) << "no area, nothing to hit";
    // Lets the incomplete controls go through frame updates as well, after the NaN position above.
    UITestDriver::Frames(2);
}

// ---- Joystick -----------------------------------------------------------------

class Below final : public Component, public IPointerDownHandler {
public:
    // Counts the presses that reach this object, which shows whether the joystick took a touch or
    // let it through.
    void OnPointerDown(PointerEventData&) override { ++downs; }
    int downs = 0;
};

class PlatformUIJoystick : public UIControls {
protected:
    PlatformUIJoystick() {
        // Covers the whole screen and is created first, so the joystick lies over it and gets the
        // touch first.
        below = Box("Ground", nullptr, {540, 960}, {1080, 1920})->gameObject()->AddComponent<Below>();
        Image* area = Box("Joystick", nullptr, {300, 300}, {300, 300});
        stick = area->gameObject()->AddComponent<Joystick>();
        handle = Box("Handle", area->gameObject(), {150, 150}, {100, 100})->GetRect();
        stick->SetHandle(handle);
    }
    // Zero when the handle rests in the middle of the joystick, at (300, 300) on the canvas.
    glm::vec2 HandleOffset() { return handle->CanvasBounds().Center() - glm::vec2(300, 300); }

    Below* below = nullptr;
    Joystick* stick = nullptr;
    UIRect* handle = nullptr;
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(PlatformUIJoystick, APressInsideGrabsAndTheHandleStaysWithinTheRange) {
    // 90 of the range of 150 gives 0.6: the direction carries how far the stick is pushed, not
    // just where to.
    finger.PressAt({300 + 90, 300});
    EXPECT_TRUE(stick->IsHeld());
    ExpectVec(stick->Direction(), {0.6f, 0}); // range: half of 300
    ExpectVec(HandleOffset(), {90, 0});
    finger.MoveTo({300, 300 - 30});
    ExpectVec(stick->Direction(), {0, -0.2f});
    // About 849 units from the centre, well outside the area, yet the stick stays held. The
    // direction is cut to length 1 and the handle stops at 150.
    finger.MoveTo({300 + 600, 300 + 600});
    ExpectVec(stick->Direction(), {std::sqrt(0.5f), std::sqrt(0.5f)});
    EXPECT_NEAR(glm::length(HandleOffset()), 150, 1e-3f);
    finger.Release();
    ExpectVec(stick->Direction(), {0, 0});
    ExpectVec(HandleOffset(), {0, 0});
    EXPECT_EQ(below->downs, 0);
}

TEST_F(PlatformUIJoystick, OnlyPressesThatStartInsideTheCircleGrabIt) {
    // The rectangle's corner is outside the round area: the touch goes below.
    finger.PressAt({300 - 140, 300 - 140});
    // The corner point is 140 away on both axes, about 198 in a straight line, so it is inside the
    // square but beyond the radius of 150.
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(below->downs, 1);
    finger.MoveTo({300, 300});
    EXPECT_FALSE(stick->IsHeld()) << "sliding in does not grab";
    finger.Release();

    // A second finger cannot take it over; the first one's release frees it.
    UITestDriver second(2);
    finger.PressAt({300 + 30, 300});
    second.PressAt({300 - 60, 300});
    second.MoveTo({300 - 100, 300});
    // 30 / 150 from the first finger; following the second would give a negative x.
    ExpectVec(stick->Direction(), {0.2f, 0});
    EXPECT_EQ(stick->PointerId(), 1);
    finger.Release();
    // The second finger is still down on the joystick at this point but does not inherit it.
    EXPECT_FALSE(stick->IsHeld());
    second.Release();
}

TEST_F(PlatformUIJoystick, DisablingRecentresAndReleases) {
    finger.PressAt({300 + 75, 300});
    // Takes effect within the call: the checks below run without a frame in between.
    stick->SetEnabled(false);
    ExpectVec(stick->Direction(), {0, 0});
    ExpectVec(HandleOffset(), {0, 0});
    EXPECT_FALSE(stick->IsHeld());
    finger.MoveTo({300 + 100, 300});
    ExpectVec(HandleOffset(), {0, 0});
    stick->SetEnabled(true);
    finger.MoveTo({300 + 120, 300});
    EXPECT_FALSE(stick->IsHeld()) << "the old press does not come back";
    finger.Release();
}

TEST_F(PlatformUIJoystick, KeysPushTheSameWayUnlessAFingerOrATextFieldHasIt) {
    // One letter key and one arrow key: both sets work together, and the diagonal is cut to length
    // 1 like a finger's.
    Input::KeyDown(Key::W);
    Input::KeyDown(Key::Right);
    UITestDriver::Frames(1);
    ExpectVec(stick->Direction(), {std::sqrt(0.5f), std::sqrt(0.5f)});
    // Both keys are still down, but the finger alone decides: -75 / 150.
    finger.PressAt({300 - 75, 300});
    ExpectVec(stick->Direction(), {-0.5f, 0});
    finger.Release();

    GameObject* owner = GameObject::Create("Field");
    // While something owns the text input, held keys belong to typing and must not move the stick.
    // The owner need not be a real field.
    EventSystem::SetTextInputOwner(owner->transform());
    ExpectVec(stick->Direction(), {0, 0});
    // Released first, so that the zero below can come from the keyboard setting alone; the keys
    // are still held.
    EventSystem::ReleaseTextInput(owner->transform());
    stick->SetKeyboardInput(false);
    ExpectVec(stick->Direction(), {0, 0});
}

} // namespace
