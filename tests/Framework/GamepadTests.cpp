/*
 * Feeds hand-made SDL controller events to the gamepad backend and checks what reaches the shared
 * input state and the on-screen joystick that reads it. The left stick becomes a direction that
 * wins over the keys, and buttons become key presses. Events are passed in by the tests
 * themselves, so no real controller is needed. ReleaseEverything must clear whatever was still
 * pushed or held.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Backends/SdlGamepads.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/UIRect.h"
#include "TestWorld.h"

using Platform::Input;
using Platform::Key;
using Platform::SdlGamepads;

namespace {

void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(Gamepad, StickAxesGetARoundDeadZoneAndYUp) {
    struct Case {
        int x, y;
        glm::vec2 expected;
        const char* what;
    };
    // Past the dead zone the range is stretched to start from 0 again: with a dead zone of 0.2, a
    // half push would give (0.5 - 0.2) / 0.8 = 0.375.
    const float half = (0.5f - SdlGamepads::kDeadZone) / (1 - SdlGamepads::kDeadZone);
    // SDL's y axis grows downwards, so y changes sign on the way out. A corner push of (1, -1) has
    // length 1.41 and is scaled back to 1, giving 0.7071 on each axis.
    const Case cases[] = {
        {0, 0, {0, 0}, "centred"},
        {4000, -4000, {0, 0}, "a resting wobble is nothing"},
        {32767, 0, {1, 0}, "full right"},
        {-32768, 0, {-1, 0}, "full left, the longer negative half clamped"},
        {0, -32768, {0, 1}, "pushed away is up"},
        {16384, 0, {half, 0}, "half a push starts from the dead zone's edge"},
        {32767, 32767, {0.7071f, -0.7071f}, "a corner stays at length 1"},
    };
    for (const Case& c : cases) ExpectVec(SdlGamepads::StickFromAxes(c.x, c.y), c.expected, c.what);
}

class GamepadSteering : public ::testing::Test {
protected:
    GamepadSteering() : world(false) {
        auto* object = Platform::GameObject::Create("Stick");
        object->AddComponent<Platform::UI::UIRect>();
        stick = object->AddComponent<Platform::UI::Joystick>();
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        // The value must fit SDL's signed 16 bits, -32768 to 32767.
        e.caxis.value = static_cast<Sint16>(value);
        EXPECT_TRUE(pads.Handle(e));
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        EXPECT_TRUE(pads.Handle(e));
    }

    TestWorld world;
    SdlGamepads pads;
    Platform::UI::Joystick* stick = nullptr;
};

TEST_F(GamepadSteering, TheLeftStickSteersOverTheKeysAndLetsGoOnRelease) {
    Input::KeyDown(Key::D);
    ExpectVec(stick->Direction(), {1, 0}, "keys steer while the pad rests");
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    ExpectVec(stick->Direction(), {-1, 0}, "a pushed stick wins over the keys");
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    ExpectVec(Input::GamepadStick(), {-1, 0}, "the right stick does not steer");
    stick->SetKeyboardInput(false);
    ExpectVec(stick->Direction(), {0, 0}, "a stick closed to devices ignores the pad too");
    stick->SetKeyboardInput(true);

    // Focus lost or the pad pulled out: nothing stays pushed.
    pads.ReleaseEverything();
    // Checked on the input state and not on the joystick, because D is still held and would steer
    // it.
    ExpectVec(Input::GamepadStick(), {0, 0}, "released");
    Input::KeyUp(Key::D);
    ExpectVec(stick->Direction(), {0, 0}, "nothing steers");
}

TEST_F(GamepadSteering, ButtonsActAsTheKeysOfTheGame) {
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, Key::Enter},
                          {SDL_CONTROLLER_BUTTON_B, Key::Escape},
                          {SDL_CONTROLLER_BUTTON_START, Key::Escape},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight}};
    // Each button is let go before the next, so B and START each make a fresh press of Escape.
    for (const Case& c : cases) {
        Button(c.button, true);
        // The press is looked for after a frame has run, while the release below must clear the
        // held state without one.
        world.Frames(1);
        EXPECT_TRUE(Input::IsKeyPressedThisFrame(c.key)) << static_cast<int>(c.button);
        Button(c.button, false);
        EXPECT_FALSE(Input::IsKeyHeld(c.key)) << static_cast<int>(c.button);
    }
    // The d-pad is the focus's, not the steering's; a held button is let go with the focus.
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    ExpectVec(stick->Direction(), {0, 0}, "d-pad up steers nothing");
    pads.ReleaseEverything();
    EXPECT_FALSE(Input::IsKeyHeld(Key::PadUp));
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.Handle(other)) << "keyboard events are not the pads'";
}

} // namespace
