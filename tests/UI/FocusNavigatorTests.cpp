/*
 * Tests moving a focus ring between buttons with keys, d-pad and stick, and pressing the focused
 * button. The fixture boots the game to its lobby and lays bare screens of plain buttons on top,
 * and each button adds its name to a shared click list. Input is fed in as raw key or stick state,
 * and the navigator reacts while frames run, so every change of input has to be followed by at
 * least one frame before the focus is read. Positions matter: the expected moves follow from the
 * coordinates given to the buttons.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LobbyQueue.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Object.h"
#include "Platform/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"
#include "UI/ButtonUI.h"
#include "UI/ButtonUIHoldable.h"
#include "UI/FocusNavigator.h"
#include "UI/LobbyScreen.h"
#include "UI/ScreenBase.h"
#include "UI/SubmitKeyButton.h"
#include "UI/UIController.h"

using namespace Vorad::UI;
using Platform::GameObject;
using Platform::Input;
using Platform::Key;
using Platform::UI::UIRect;

namespace {

// The shipped game in its lobby, with screens of plain buttons laid over it.
class Focus : public ::testing::Test {
protected:
    // The world is constructed before this body runs, so the UI controller and the base scene's
    // navigator can be looked up here.
    Focus() {
        ui = UIController::Instance();
        EXPECT_TRUE(SettleLobbyQueue(world));
        navigator = FocusNavigator::Current();
        EXPECT_NE(navigator, nullptr) << "the base scene carries one";
    }

    // Becoming the last sibling puts the new screen on top, where the navigator looks for its
    // buttons. No frame is run here, so the caller adds its buttons first and then runs some.
    ScreenBase* Open(const char* name) {
        GameObject* root = GameObject::Create(name, ui->ScreensContainer());
        root->AddComponent<UIRect>();
        root->transform()->SetAsLastSibling();
        auto* screen = root->AddComponent<ScreenBase>();
        screen->Show(nullptr);
        return screen;
    }
    // The position is an offset from the middle of the screen, with y pointing up. A hidden button
    // is switched off before it gets its components, so it is never active with them.
    ButtonUI* Add(ScreenBase* screen, const std::string& name, glm::vec2 at, bool active = true) {
        GameObject* o = GameObject::Create(name, screen->transform());
        o->SetActive(active);
        auto* rect = o->AddComponent<UIRect>();
        rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect->SetSizeDelta({160, 100});
        rect->SetAnchoredPosition(at);
        o->AddComponent<Platform::UI::Image>();
        auto* button = o->AddComponent<ButtonUI>();
        // The name is copied into the handler, because the argument may be a temporary that is
        // gone before the first click.
        button->Clicked.Subscribe(o, [this, name] { clicks.push_back(name); });
        return button;
    }
    // A grid of nine with its centre as the main button; F is hidden and H greyed out.
    //   A B C
    //   D E F
    //   G H I   (I a little lower)
    ScreenBase* Grid() {
        ScreenBase* screen = Open("Grid");
        const char* names = "ABCDEFGHI";
        for (int i = 0; i < 9; ++i) {
            // Column is i % 3 and row is i / 3, 300 units apart: F, at i = 5, lands on (300, 0).
            glm::vec2 at(-300.0f + 300.0f * static_cast<float>(i % 3), 300.0f - 300.0f * static_cast<float>(i / 3));
            if (names[i] == 'I') at.y -= 20;
            buttons[names[i]] = Add(screen, std::string(1, names[i]), at, names[i] != 'F');
        }
        buttons['E']->gameObject()->AddComponent<SubmitKeyButton>();
        buttons['H']->SetInteractable(false);
        world.Frames(1);
        return screen;
    }
    // Down for a frame, then up; a press of a button lands in the frames after.
    void Press(Key key) {
        Input::KeyDown(key);
        // Without a frame between down and up, the navigator would get no chance to see the key
        // held.
        world.Frames(1);
        Input::KeyUp(key);
        world.Frames(2);
    }
    // Gives a printable name when nothing has the focus, so a comparison fails with a message
    // instead of a crash.
    std::string FocusedName() const {
        ButtonUI* b = navigator->Focused();
        return b ? b->gameObject()->Name() : "<none>";
    }

    TestWorld world;
    UIController* ui = nullptr;
    FocusNavigator* navigator = nullptr;
    // Plain pointers into the grid's objects, filled by Grid and valid only as long as that screen
    // lives.
    std::map<char, ButtonUI*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(Focus, KeysMoveToTheNearestButtonThatWayPassingHiddenAndGreyedOnes) {
    Grid();
    EXPECT_FALSE(navigator->IsRingShown()) << "no ring until a key asks for it";
    Press(Key::PadDown);
    EXPECT_TRUE(navigator->IsRingShown());
    EXPECT_EQ(FocusedName(), "E") << "the first key shows the focus on the main button without moving it";

    struct Case {
        Key key;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {Key::PadRight, "C", "F is hidden: the nearest shown one to the right"},
        {Key::PadDown, "I", "straight below beats nearer ones off to the side"},
        {Key::PadLeft, "G", "H is greyed out"},
        {Key::PadLeft, "G", "nothing further left: the focus stays"},
        {Key::Up, "D", "arrows move too while the screen has no stick"},
        {Key::Right, "E", ""},
        {Key::PadUp, "B", ""},
        {Key::Tab, "C", "Tab walks in reading order"},
        {Key::BackTab, "B", "Shift+Tab walks back"},
        {Key::BackTab, "A", ""},
        {Key::BackTab, "I", "and round from the first to the last"},
    };
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_EQ(FocusedName(), c.expected) << c.why;
    }
    // The walking order is by rows from the top left, and leaves out the hidden F and the
    // greyed-out H.
    const auto& set = navigator->Focusable();
    std::string order;
    for (ButtonUI* b : set) order += b->gameObject()->Name();
    EXPECT_EQ(order, "ABCDEGI");
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(Focus, EnterPressesTheFocusedButtonAsAFingerWould) {
    ScreenBase* screen = Grid();
    Press(Key::PadDown);
    Press(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"E"})) << "once: the main button's own Enter stands aside";
    Press(Key::PadUp);
    Press(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"E", "B"})) << "Space presses the focused button, not the main one";

    // A held button repeats while the key is held, as it does under a finger.
    GameObject* holder = GameObject::Create("Hold", screen->transform());
    // Kept inactive until the button and the delays are set, so the component does not start up
    // half configured.
    holder->SetActive(false);
    auto* rect = holder->AddComponent<UIRect>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta({160, 100});
    // Straight above B, which has the focus at this point, so one press up reaches it.
    rect->SetAnchoredPosition({0, 600});
    holder->AddComponent<Platform::UI::Image>();
    auto* hold = holder->AddComponent<ButtonUI>();
    auto* repeat = holder->AddComponent<ButtonUIHoldable>();
    repeat->SetButton(hold);
    // The first click comes after 0.3 s, the next 0.2 s later and the third another 0.25 s later.
    repeat->SetDelays(0.3f, 0.2f, 0.25f);
    holder->SetActive(true);
    int held = 0;
    hold->Clicked.Subscribe(holder, [&] { ++held; });
    Press(Key::PadUp);
    ASSERT_EQ(navigator->Focused(), hold);

    Input::KeyDown(Key::Enter);
    world.Frames(3);
    EXPECT_TRUE(hold->IsPressed());
    world.Frames(48); // about 0.82 s held: clicks at 0.3, 0.5 and 0.75
    EXPECT_EQ(held, 3);
    Input::KeyUp(Key::Enter);
    world.Frames(3);
    EXPECT_FALSE(hold->IsPressed());
    EXPECT_EQ(held, 3) << "no extra click at release after repeats";
}

TEST_F(Focus, TheRingMarksTheFocusUntilATouchAndANewTopScreenStartsAfresh) {
    Grid();
    Press(Key::PadDown);
    Press(Key::PadLeft);
    ASSERT_EQ(FocusedName(), "D");
    // Gives the ring a frame to settle round its button before its bounds are measured.
    world.Frames(1);
    UIRect* ring = navigator->Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->gameObject()->ActiveInHierarchy());
    const auto around = ring->CanvasBounds();
    const auto button = buttons['D']->GetComponent<UIRect>()->CanvasBounds();
    // Both opposite corners of the button lie inside, so the whole rectangle does.
    EXPECT_TRUE(around.Contains(button.min) && around.Contains(button.Max())) << "the ring goes round the button";

    // A pop-up over it: its own buttons, from its first one.
    ScreenBase* over = Open("Over");
    // Low is added first but High gets the focus, so the first button is chosen by position and
    // not by order of creation.
    Add(over, "Low", {0, -200});
    Add(over, "High", {0, 200});
    world.Frames(2);
    EXPECT_EQ(FocusedName(), "High");
    EXPECT_TRUE(navigator->IsRingShown()) << "still on keys";
    Press(Key::PadDown);
    EXPECT_EQ(FocusedName(), "Low");
    // The focus was on D before the pop-up came. It returns to E, so the place on a covered screen
    // is not remembered.
    Platform::DestroyImmediate(over->gameObject());
    world.Frames(2);
    EXPECT_EQ(FocusedName(), "E") << "back below, the screen starts at its main button again";

    // A finger puts the ring away; Enter is then the screen's main action again.
    Platform::UI::UITestDriver finger;
    ASSERT_TRUE(finger.Tap(buttons['A']->gameObject())) << finger.LastError();
    world.Frames(1);
    EXPECT_FALSE(navigator->IsRingShown());
    EXPECT_FALSE(ring->gameObject()->ActiveInHierarchy());
    Press(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "E"}));
}

// The same inputs are tried before and after a Joystick is added to the screen. Its presence alone
// turns the arrows and the pad's stick from moving the focus to steering, while the d-pad keeps
// moving it.
TEST_F(Focus, WithASteeringStickTheArrowsAndStickSteerAndTheDpadStillMoves) {
    ScreenBase* screen = Grid();
    Press(Key::PadDown); // E
    Input::SetGamepadStick({1, 0});
    world.Frames(1);
    EXPECT_EQ(FocusedName(), "C") << "the stick moves the focus on a screen without a stick";
    world.Frames(12); // 0.2 s, under the repeat delay
    EXPECT_EQ(FocusedName(), "C");
    // Centred again before the next part, so a stick still held over cannot move the focus or
    // steer.
    Input::SetGamepadStick({0, 0});
    world.Frames(1);

    GameObject* stickObject = GameObject::Create("Stick", screen->transform());
    auto* stickRect = stickObject->AddComponent<UIRect>();
    stickRect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    stickRect->SetSizeDelta({200, 200});
    stickRect->SetAnchoredPosition({0, -700});
    auto* stick = stickObject->AddComponent<Platform::UI::Joystick>();
    Press(Key::PadLeft);
    ASSERT_EQ(FocusedName(), "B");
    Input::KeyDown(Key::Down);
    world.Frames(2);
    EXPECT_EQ(FocusedName(), "B") << "the arrows steer";
    // Down is negative y, hence the sign.
    EXPECT_GT(-stick->Direction().y, 0.5f);
    Input::KeyUp(Key::Down);
    Input::SetGamepadStick({0, -1});
    world.Frames(2);
    EXPECT_EQ(FocusedName(), "B") << "so does the stick";
    Input::SetGamepadStick({0, 0});
    Press(Key::PadDown);
    EXPECT_EQ(FocusedName(), "E") << "the d-pad moves the focus all the same";

    // Held, it repeats after a pause.
    Input::KeyDown(Key::PadLeft);
    // A single frame is enough for the first move; the pause applies only to the repeats after it.
    world.Frames(1);
    EXPECT_EQ(FocusedName(), "D");
    Input::KeyUp(Key::PadLeft);
    Press(Key::PadUp); // A
    Input::KeyDown(Key::PadRight);
    world.Frames(1);
    EXPECT_EQ(FocusedName(), "B");
    // The two extra frames step over the delay. C is the last button on the right, so a further
    // repeat would leave the focus there.
    world.Frames(static_cast<int>(FocusNavigator::RepeatDelay * 60) + 2);
    EXPECT_EQ(FocusedName(), "C") << "a held key repeats";
    Input::KeyUp(Key::PadRight);
}

} // namespace
