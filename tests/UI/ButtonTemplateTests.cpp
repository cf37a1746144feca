/*
 * Builds UI objects from JSON held in memory and checks two sides of loading. A valid pop-up must
 * come out with its close button, hold delays and checkbox wired and working under simulated
 * touches. Broken component fields must raise an AssetError that names the file and the trouble.
 * The fixture supplies the canvas under which the templates are built and the event system for the
 * touches.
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
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"
#include "UI/ButtonUIHoldable.h"
#include "UI/Checkbox.h"
#include "UI/PopupBase.h"

using namespace Platform;

namespace {

class ButtonsTemplate : public ::testing::Test {
protected:
    ButtonsTemplate() {
        Input::SetScreenSize(1080, 1920);
        canvas = GameObject::Create("UI");
        canvas->AddComponent<UI::Canvas>();
        GameObject::Create("EventSystem")->AddComponent<UI::EventSystem>();
    }
    // Parses the text and instantiates it under the canvas. The template's path is what an
    // AssetError reports, as assets/Screens/TestPopup.json. Malformed JSON would throw the
    // parser's own exception instead.
    GameObject* Build(const std::string& json) {
        const Template tpl("Screens/TestPopup", std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
        return Instantiate(tpl, canvas->transform());
    }

    TestWorld world{false};
    GameObject* canvas = nullptr;
    UI::UITestDriver finger{1};
};

// A pop-up with a close button, a holdable button and a checkbox, wired by paths.
constexpr const char* PopupJson = R"({
  "name": "TestPopup",
  "components": [{"$type": "UIRect"}, {"$type": "PopupBase", "hideDuration": 0.1, "closeButtons": ["Close"]}],
  "children": [
    {"name": "Close", "components": [
      {"$type": "UIRect", "anchors": "center", "sizeDelta": [200, 100], "anchoredPosition": [0, 600]},
      {"$type": "Image"}, {"$type": "ButtonUI"}]},
    {"name": "Plus", "components": [
      {"$type": "UIRect", "anchors": "center", "sizeDelta": [200, 100]},
      {"$type": "Image"}, {"$type": "ButtonUI"},
      {"$type": "ButtonUIHoldable", "button": "Plus", "firstDelay": 0.2, "secondDelay": 0.1, "interval": 0.05}]},
    {"name": "Music", "components": [
      {"$type": "UIRect", "anchors": "center", "sizeDelta": [200, 100], "anchoredPosition": [0, -600]},
      {"$type": "Image"}, {"$type": "ButtonUI"},
      {"$type": "Checkbox", "button": "Music", "activeCheckObject": "Music/On", "inactiveCheckObject": "Music/Off"}],
     "children": [{"name": "On"}, {"name": "Off"}]}
  ]
})";

TEST_F(ButtonsTemplate, APopupFileWiresItsButtons) {
    GameObject* root = Build(PopupJson);
    auto* popup = root->GetComponent<Vorad::UI::PopupBase>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->CloseButtons().size(), 1u);
    popup->Show(nullptr);

    auto* hold = UI::UITestDriver::Find("TestPopup/Plus")->GetComponent<Vorad::UI::ButtonUIHoldable>();
    ASSERT_NE(hold, nullptr);
    EXPECT_FLOAT_EQ(hold->FirstDelay(), 0.2f);
    EXPECT_FLOAT_EQ(hold->Interval(), 0.05f);

    auto* box = UI::UITestDriver::Find("TestPopup/Music")->GetComponent<Vorad::UI::Checkbox>();
    ASSERT_NE(box, nullptr);
    int changes = 0;
    box->ValueChanged.Subscribe([&](bool) { ++changes; });
    ASSERT_TRUE(finger.Tap("TestPopup/Music")) << finger.LastError();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(box->Value());
    EXPECT_TRUE(UI::UITestDriver::Find("TestPopup/Music/On")->ActiveSelf());
    EXPECT_FALSE(UI::UITestDriver::Find("TestPopup/Music/Off")->ActiveSelf());

    // The Ref turns false once its object is destroyed, so it can still be asked after the hide,
    // when the raw root pointer would dangle.
    Ref<GameObject> alive(root);
    ASSERT_TRUE(finger.Tap("TestPopup/Close")) << finger.LastError();
    EXPECT_TRUE(popup->IsHiding());
    // At 60 frames a second these are about 0.33 s, past the 0.1 s hideDuration, and the pop-up is
    // destroyed when its hide ends.
    UI::UITestDriver::Frames(20);
    EXPECT_FALSE(alive);
}

TEST_F(ButtonsTemplate, BrokenFieldsAreNamed) {
    struct Case {
        const char* component;
        const char* message;
    };
    // The message is a piece the error text must contain, not the whole text. The third case
    // leaves the button field out, the fifth names an object that does not exist, and the last
    // gives a string where a list is expected.
    const Case cases[] = {
        {R"({"$type": "ButtonUIHoldable", "button": "", "interval": 0})", "interval"},
        {R"({"$type": "ButtonUIHoldable", "button": "", "firstDelay": -1})", "delays"},
        {R"({"$type": "ButtonUIHoldable"})", "button"},
        {R"({"$type": "AnimatedButtonScaleOverride", "button": "", "scale": 0})", "scale"},
        {R"({"$type": "Checkbox", "button": "Nowhere"})", "Nowhere"},
        {R"({"$type": "PopupBase", "closeButtons": "Close"})", "array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string json =
            std::string(R"({"components": [{"$type": "ButtonUI"}, {"$type": "AnimatedButton"}, )") + c.component + "]}";
        // A build that succeeds is the failure here. ADD_FAILURE does not throw, so the loop still
        // goes on to the next case.
        try {
            Build(json);
            ADD_FAILURE() << "built";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "assets/Screens/TestPopup.json");
            EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.message));
        }
    }
    // A failed build must take its half-made objects with it and leave nothing under the canvas.
    EXPECT_EQ(canvas->transform()->ChildCount(), 0);
}

} // namespace
