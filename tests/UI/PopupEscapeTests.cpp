/*
 * Presses Escape and Enter as real key events against the shipped scene and checks which screen or
 * pop-up answers them. The fixture settles the lobby, then opens one counting pop-up over it with
 * a single close button, so each test starts with that pop-up as the Escape target. An Escape
 * press is followed by two counters: clicks on the button and calls to Hide. Enter is checked
 * through the lobby's own start button, which must stay unarmed until the pop-up has gone.
 */
#include <gtest/gtest.h>

#include "LobbyQueue.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIRect.h"
#include "TestWorld.h"
#include "UI/ButtonUI.h"
#include "UI/LobbyScreen.h"
#include "UI/OpponentsScreen.h"
#include "UI/PopupBase.h"
#include "UI/PopupEscapeCloser.h"
#include "UI/SubmitKeyButton.h"
#include "UI/UIController.h"

using namespace Vorad::UI;
using Platform::GameObject;
using Platform::Input;
using Platform::Key;

namespace {

class CountingPopup : public PopupBase {
public:
    int hides = 0;
    void Hide() override {
        // Counted before the base hides, so every call shows up, even a repeated one on a pop-up
        // already hiding.
        ++hides;
        PopupBase::Hide();
    }
};

// The shipped base scene up to the lobby, with a pop-up opened over it.
class PopupEscape : public ::testing::Test {
protected:
    PopupEscape() {
        ui = UIController::Instance();
        EXPECT_TRUE(SettleLobbyQueue(world));
        popup = Open<CountingPopup>("Popup");
        GameObject* close = GameObject::Create("Close", popup->transform());
        close->AddComponent<Platform::UI::UIRect>();
        closeButton = close->AddComponent<ButtonUI>();
        closeButton->Clicked.Subscribe(close, [this] { ++clicks; });
        popup->SetCloseButtons({Platform::Ref<ButtonUI>(closeButton)});
        popup->Show(nullptr);
    }
    template <class T>
    T* Open(const char* name) {
        GameObject* root = GameObject::Create(name, ui->ScreensContainer());
        root->AddComponent<Platform::UI::UIRect>();
        // The last sibling lies on top, and the tests depend on this order: the pop-up covers the
        // lobby, and a screen opened later covers the pop-up.
        root->transform()->SetAsLastSibling();
        return root->AddComponent<T>();
    }
    // Key down and key up each get a frame of their own, so the press is seen by one update and is
    // over before the next press.
    void PressEscape() {
        Input::KeyDown(Key::Escape);
        world.Frames(1);
        Input::KeyUp(Key::Escape);
        world.Frames(1);
    }

    TestWorld world;
    UIController* ui = nullptr;
    CountingPopup* popup = nullptr;
    ButtonUI* closeButton = nullptr;
    int clicks = 0;
};

TEST_F(PopupEscape, EscapeClosesTheTopPopupThroughItsCloseButton) {
    EXPECT_EQ(PopupEscapeCloser::Target(), popup);
    PressEscape();
    EXPECT_EQ(clicks, 1) << "clicked as a tap would, sound and all";
    EXPECT_EQ(popup->hides, 1);
    EXPECT_EQ(PopupEscapeCloser::Target(), nullptr) << "a hiding pop-up is not closed again";
    PressEscape();
    EXPECT_EQ(popup->hides, 1);
}

TEST_F(PopupEscape, EscapeLeavesPopupsAloneWhenSomethingElseHasIt) {
    // A text field being edited takes Escape to itself.
    Platform::UI::EventSystem::SetTextInputOwner(closeButton);
    PressEscape();
    EXPECT_EQ(popup->hides, 0);
    Platform::UI::EventSystem::ReleaseTextInput(closeButton);

    // A disabled close button is no way out.
    closeButton->SetInteractable(false);
    PressEscape();
    EXPECT_EQ(popup->hides, 0);
    closeButton->SetInteractable(true);

    // A screen over the pop-up keeps the key for itself.
    Open<ScreenBase>("Over");
    EXPECT_EQ(PopupEscapeCloser::Target(), nullptr);
    PressEscape();
    EXPECT_EQ(popup->hides, 0);
}

TEST_F(PopupEscape, EnterPressesTheTopScreensMainButtonOnly) {
    auto* lobby = ui->GetScreen<LobbyScreen>();
    ASSERT_NE(lobby, nullptr);
    auto* start = lobby->gameObject()->GetComponentInChildren<SubmitKeyButton>();
    ASSERT_NE(start, nullptr) << "the lobby's start button answers Enter";
    EXPECT_FALSE(start->IsArmed()) << "not under a pop-up";
    Input::KeyDown(Key::Enter);
    world.Frames(1);
    Input::KeyUp(Key::Enter);
    EXPECT_EQ(popup->hides, 0);
    EXPECT_FALSE(ui->IsOnScreen<OpponentsScreen>());

    // The pop-up is destroyed after hiding, so its going is watched through a Ref; the raw popup
    // pointer must not be used after this wait.
    Platform::Ref<GameObject> shown(popup->gameObject());
    PressEscape();
    ASSERT_TRUE(world.RunUntil([&] { return !shown; }, 120)) << "the pop-up goes";
    EXPECT_TRUE(start->IsArmed());
    Input::KeyDown(Key::Enter);
    world.Frames(1);
    Input::KeyUp(Key::Enter);
    EXPECT_TRUE(ui->IsOnScreen<OpponentsScreen>()) << "Enter started the search";
}

} // namespace
