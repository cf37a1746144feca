/*
 * These tests build user interface screens from JSON templates and check both the finished objects
 * and the errors for faulty data. The fixture supplies a scene with a canvas and an event system;
 * its builder parses a JSON string, wraps it in a template and instantiates it under the canvas.
 * One test builds a whole screen, reads its values and then drives it with a simulated finger, and
 * the other feeds in one faulty component at a time and examines the exception.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// A base scene as the game has it: a canvas and an event system.
class UITemplates : public ::testing::Test {
protected:
    // At this screen size the expected bounds are whole numbers, which lets the tests below
    // compare rectangles exactly.
    UITemplates() {
        Input::SetScreenSize(1080, 1920);
        canvasObject = GameObject::Create("UI");
        canvasObject->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // The JSON comes from the string, and the name only labels it: its last part becomes the root
    // object's name, and the whole of it appears in errors as a path under assets. Text that is
    // not valid JSON throws in the parser, before a template exists.
    GameObject* Build(const char* json) {
        const Template tpl("Screens/TestScreen", std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
        return Instantiate(tpl, canvasObject->transform());
    }

    TestWorld world{false};
    GameObject* canvasObject = nullptr;
};

using PlatformUITemplates = UITemplates;

TEST_F(PlatformUITemplates, AScreenFileBuildsAWorkingScreen) {
    // References such as "Volume/Fill" are paths from the screen's root, and they name children
    // that appear later in the text than the component using them. They can therefore be resolved
    // only once the objects exist.
    GameObject* screen = Build(R"({
      "components": [{"$type": "UIRect"}, {"$type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "Title", "components": [
          {"$type": "UIRect", "anchors": "topStretch", "pivot": [0.5, 1], "sizeDelta": [-40, 120]},
          {"$type": "Text", "text": "Settings", "fontSize": 60, "alignment": "MiddleCenter", "color": "#FFD700"}]},
        {"name": "Buttons", "components": [
          {"$type": "UIRect", "anchors": "center", "sizeDelta": [600, 400]},
          {"$type": "VerticalLayoutGroup", "spacing": 20, "padding": {"top": 10},
           "childControlWidth": true, "childControlHeight": true, "childForceExpandHeight": false}],
         "children": [
          {"name": "Play", "components": [{"$type": "UIRect"}, {"$type": "Image", "sprite": "Button"},
                                          {"$type": "LayoutElement", "preferredHeight": 120}]},
          {"name": "Quit", "components": [{"$type": "UIRect"}, {"$type": "Image", "greyedOut": true},
                                          {"$type": "LayoutElement", "preferredHeight": 100}]}]},
        {"name": "Volume", "components": [
          {"$type": "UIRect", "anchors": "bottom", "sizeDelta": [400, 40], "anchoredPosition": [0, 300]},
          {"$type": "Slider", "value": 0.75, "fillRect": "Volume/Fill", "handleRect": "Volume/Handle"}],
         "children": [{"name": "Fill", "components": [{"$type": "UIRect"}, {"$type": "Image"}]},
                      {"name": "Handle", "components": [{"$type": "UIRect", "sizeDelta": [40, 0]}, {"$type": "Image"}]}]},
        {"name": "Name", "components": [
          {"$type": "UIRect", "anchors": "bottom", "sizeDelta": [500, 80], "anchoredPosition": [0, 150]},
          {"$type": "Image"},
          {"$type": "InputField", "textComponent": "Name/Text", "characterLimit": 12, "text": "Player"}],
         "children": [{"name": "Text", "components": [{"$type": "UIRect"}, {"$type": "Text", "fontSize": 40}]}]},
        {"name": "Stick", "components": [
          {"$type": "UIRect", "anchors": "bottomLeft", "pivot": [0, 0], "sizeDelta": [300, 300]},
          {"$type": "Image", "sprite": "Ring"}, {"$type": "Joystick", "handle": "Stick/Knob", "keyboardInput": false}],
         "children": [{"name": "Knob", "components": [
          {"$type": "UIRect", "anchors": "center", "sizeDelta": [100, 100]}, {"$type": "Image"}]}]},
        {"name": "List", "components": [
          {"$type": "UIRect", "anchors": "topLeft", "pivot": [0, 1], "sizeDelta": [300, 300],
           "anchoredPosition": [0, -200]},
          {"$type": "RectMask"}, {"$type": "ScrollRect", "content": "List/Content", "horizontal": false,
                                   "movementType": "Clamped"}],
         "children": [{"name": "Content", "components": [
          {"$type": "UIRect", "anchors": "topStretch", "pivot": [0.5, 1], "sizeDelta": [0, 900]}]}]}
      ]
    })");
    // Fatal, unlike the checks after it, because the following lines dereference the screen.
    ASSERT_NE(screen, nullptr);
    // The JSON gives the root no name, so this one comes from the template's.
    EXPECT_EQ(screen->Name(), "TestScreen");
    EXPECT_FLOAT_EQ(screen->GetComponent<CanvasGroup>()->Alpha(), 0.5f);

    auto* title = UITestDriver::Find("TestScreen/Title")->GetComponent<UIRect>();
    // Stretched along the top edge: 1080 - 40 = 1040 wide, so 20 from the left, and 120 high,
    // hanging from 1920 by its top pivot.
    EXPECT_EQ(title->CanvasBounds(), Rect(20, 1920 - 120, 1040, 120));
    EXPECT_EQ(title->GetComponent<Text>()->GetText(), "Settings");
    EXPECT_EQ(title->GetComponent<Text>()->GetAlignment(), Alignment::MiddleCenter);

    GameObject* play = UITestDriver::Find("Buttons/Play");
    // The button column is 600 x 400 about the centre, so its top is at 1160. Below 10 of padding
    // comes the button, 120 high by its layout element, which puts its lower edge at 1030. The
    // width is the column's, since the group controls it.
    EXPECT_EQ(play->GetComponent<UIRect>()->CanvasBounds(), Rect(240, 960 + 200 - 10 - 120, 600, 120));
    EXPECT_EQ(play->GetComponent<Image>()->Sprite(), "Button");
    EXPECT_TRUE(UITestDriver::Find("Buttons/Quit")->GetComponent<Image>()->IsGreyedOut());

    auto* slider = UITestDriver::Find("Volume")->GetComponent<Slider>();
    // The fill's right anchor is the slider's value as a fraction of its range, here 0.75. No
    // frame has run yet, so building alone must have applied it.
    EXPECT_EQ(slider->FillRect()->AnchorMax(), glm::vec2(0.75f, 1)) << "references wired before the first frame";
    auto* field = UITestDriver::Find("Name")->GetComponent<InputField>();
    EXPECT_EQ(field->CharacterLimit(), 12);
    // The field's initial text has to reach the separate label it refers to.
    EXPECT_EQ(field->TextComponent()->GetText(), "Player");

    // And it all answers touches.
    UITestDriver finger;
    // The slider is 400 wide, so 100 left of its centre is 100 from its left edge: 100 / 400 =
    // 0.25.
    finger.PressAt(UITestDriver::CenterOf(UITestDriver::Find("Volume")) - glm::vec2(100, 0));
    // The same finger makes all the presses, so each one has to be lifted before the next.
    finger.Release();
    EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
    auto* stick = UITestDriver::Find("Stick")->GetComponent<Joystick>();
    // The stick fills 300 x 300 in the lower-left corner with its centre at (150, 150). A press 75
    // to the right, out of a half width of 150, gives 0.5. The direction is read while the finger
    // is still down.
    finger.PressAt({150 + 75, 150});
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
    finger.Release();
    EXPECT_TRUE(finger.Tap(field->gameObject()));
    EXPECT_TRUE(field->IsFocused());
    auto* scroll = UITestDriver::Find("List")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->GetMovementType(), ScrollRect::MovementType::Clamped);
    // 1 is the top: the 900 high content starts with its upper edge at that of the 300 high view.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(PlatformUITemplates, BrokenScreenFilesNameTheFieldAndWhatIsWrong) {
    // Each case is one faulty component, the JSON path that must be blamed and a part of the
    // message. The component is placed first in an otherwise empty object, so all the paths begin
    // with /components/0.
    struct Case {
        const char* component;
        const char* path;
        const char* message;
    } cases[] = {
        {R"({"$type": "UIRect", "anchors": "middle"})", "/components/0/anchors", "unknown anchor preset"},
        {R"({"$type": "UIRect", "sizeDelta": "wide"})", "/components/0/sizeDelta", "expected an array of 2"},
        {R"({"$type": "UIRect", "size": [1, 2]})", "/components/0/size", "unknown field"},
        {R"({"$type": "Image", "fillAmount": 1.5})", "/components/0/fillAmount", "0 to 1"},
        {R"({"$type": "Image", "fillMethod": "Diagonal"})", "/components/0/fillMethod", "unknown value 'Diagonal'"},
        {R"({"$type": "Image", "color": "red"})", "/components/0/color", "expected a colour"},
        {R"({"$type": "Text", "font": "Fonts/NoSuchFont"})", "/components/0/font", "NoSuchFont"},
        {R"({"$type": "Text", "overflow": "Wrap"})", "/components/0/overflow", "Overflow"},
        {R"({"$type": "GridLayoutGroup", "constraintCount": 0})", "/components/0/constraintCount", "at least 1"},
        {R"({"$type": "CanvasGroup", "alpha": -1})", "/components/0/alpha", "0 to 1"},
        {R"({"$type": "Slider", "minValue": 2, "maxValue": 1})", "/components/0/minValue", "above maxValue"},
        {R"({"$type": "Slider", "fillRect": "Nowhere"})", "/components/0/fillRect", "no object at 'Nowhere'"},
        {R"({"$type": "InputField", "characterLimit": -3})", "/components/0/characterLimit", "cannot be negative"},
        {R"({"$type": "Canvas", "matchWidthOrHeight": 2})", "/components/0/matchWidthOrHeight", "0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string json = std::string(R"({"components": [)") + c.component + "]}";
        // Only the asset error is caught; an exception of another type would leave the test and
        // fail it. A build that succeeds is reported as a failure, and the loop goes on to the
        // next case.
        try {
            Build(json.c_str());
            ADD_FAILURE() << "built";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "assets/Screens/TestScreen.json");
            EXPECT_EQ(e.JsonPath(), c.path);
            // Only a fragment is compared, so wording may change around it, while the file and the
            // path above must match exactly.
            EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.message));
        }
    }
    // Nothing half-built is left behind.
    EXPECT_EQ(canvasObject->transform()->ChildCount(), 0);
}

} // namespace
