#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

enum class Key : uint16_t {
    Unknown = 0,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    F11,
    // Shift+Tab.
    BackTab,
    // A gamepad's d-pad: it moves the focus and leaves steering to the stick.
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    Count
};

// Input state of the current frame. The display backend (or a test script)
// feeds pointer, touch, key and text events; readers see them for one frame.
class Input {
public:
    struct Touch {
        int id = 0;
        glm::vec2 position{0};
        bool down = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool pendingPressed = false;
        bool pendingReleased = false;
    };

    // Engine use: clears the per-frame edges.
    static void BeginFrame();
    static void Reset();

    // Feeding (backends and tests). Positions are in window pixels, y down.
    static void PointerDown(int id, glm::vec2 position);
    static void PointerMove(int id, glm::vec2 position);
    static void PointerUp(int id, glm::vec2 position);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void TextInput(const std::string& utf8);
    static void SetScreenSize(int width, int height);
    // The gamepad's steering stick, each axis -1..1 with y up, dead zone already applied.
    static void SetGamepadStick(glm::vec2 value);

    // Reading.
    static const std::vector<Touch>& Touches();
    // The primary pointer (first touch or left mouse button) went down this frame.
    static bool PrimaryPressedThisFrame();
    static bool IsKeyHeld(Key key);
    static bool IsKeyPressedThisFrame(Key key);
    static const std::string& TextThisFrame();
    static glm::vec2 GamepadStick();
    static glm::ivec2 ScreenSize();
};

} // namespace Platform
