/*
 * Turns events that arrive at any time into input that holds still for a frame. Press and release
 * edges and typed text collect in pending fields, which BeginFrame moves to the fields that
 * readers see. Held keys, positions, down flags and the stick change at once. It all lives in one
 * global State without locking, so feeding and reading belong on one thread.
 */
#include "Platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

namespace {
struct State {
    std::vector<Input::Touch> touches;
    std::array<bool, static_cast<size_t>(Key::Count)> held{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed{};
    std::string text;
    bool primaryPressed = false;
    // Events fed between frames belong to the next frame.
    bool primaryPressedPending = false;
    std::array<bool, static_cast<size_t>(Key::Count)> pressedPending{};
    std::string textPending;
    glm::ivec2 screen{1080, 1920};
    glm::vec2 gamepadStick{0.0f};
};
State g;

Input::Touch* FindTouch(int id) {
    for (auto& t : g.touches)
        if (t.id == id) return &t;
    return nullptr;
}
} // namespace

void Input::BeginFrame() {
    // A released touch stays for the frame that shows its release and goes at the next call,
    // unless the same id was pressed again meanwhile. A tap that starts and ends between two
    // frames thus reads as pressed and released together, with down false.
    std::erase_if(g.touches, [](const Touch& t) { return !t.down && t.releasedThisFrame && !t.pendingPressed; });
    for (auto& t : g.touches) {
        t.pressedThisFrame = t.pendingPressed;
        t.releasedThisFrame = t.pendingReleased;
        t.pendingPressed = false;
        t.pendingReleased = false;
    }
    g.primaryPressed = g.primaryPressedPending;
    g.primaryPressedPending = false;
    g.pressed = g.pressedPending;
    g.pressedPending = {};
    g.text = std::move(g.textPending);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    g.textPending.clear();
}

void Input::Reset() {
    // The window's size outlives a reset; touches, held keys and pending events do not.
    const glm::ivec2 screen = g.screen;
    g = State{};
    g.screen = screen;
}

void Input::PointerDown(int id, glm::vec2 position) {
    Touch* t = FindTouch(id);
    if (!t) {
        g.touches.push_back(Touch{id, position});
        t = &g.touches.back();
    }
    t->position = position;
    t->down = true;
    t->pendingPressed = true;
    // Primary only if no other pointer is down: with finger 1 held, finger 2 gives no primary
    // press.
    const bool first =
        std::none_of(g.touches.begin(), g.touches.end(), [&](const Touch& o) { return o.id != id && o.down; });
    if (first) g.primaryPressedPending = true;
}

void Input::PointerMove(int id, glm::vec2 position) {
    if (Touch* t = FindTouch(id)) t->position = position;
}

void Input::PointerUp(int id, glm::vec2 position) {
    if (Touch* t = FindTouch(id)) {
        t->position = position;
        t->down = false;
        t->pendingReleased = true;
    }
}

void Input::KeyDown(Key key) {
    const auto i = static_cast<size_t>(key);
    if (i >= g.held.size()) return;
    // Key repeat sends further downs while the key is held; only the first makes a press edge.
    if (!g.held[i]) g.pressedPending[i] = true;
    g.held[i] = true;
}

void Input::KeyUp(Key key) {
    const auto i = static_cast<size_t>(key);
    if (i < g.held.size()) g.held[i] = false;
}

void Input::TextInput(const std::string& utf8) { g.textPending += utf8; }
// At least 1 each way, so a ratio of the two never divides by zero.
void Input::SetScreenSize(int width, int height) { g.screen = {std::max(width, 1), std::max(height, 1)}; }

void Input::SetGamepadStick(glm::vec2 value) {
    // One NaN or infinite axis zeroes both. The clamp then works per axis, so (1, 1) stays as it
    // is.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) value = glm::vec2(0.0f);
    g.gamepadStick = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
}
glm::vec2 Input::GamepadStick() { return g.gamepadStick; }

const std::vector<Input::Touch>& Input::Touches() { return g.touches; }
bool Input::PrimaryPressedThisFrame() { return g.primaryPressed; }
bool Input::IsKeyHeld(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < g.held.size() && g.held[i];
}
bool Input::IsKeyPressedThisFrame(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < g.pressed.size() && g.pressed[i];
}
const std::string& Input::TextThisFrame() { return g.text; }
glm::ivec2 Input::ScreenSize() { return g.screen; }

} // namespace Platform
