#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "Platform/Input.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// Drives the interface from tests the way a finger would: each step feeds the
// real input path and runs engine frames, so the event system, layout and the
// game's handlers all take part. Positions are event units (main canvas units,
// y up). Several drivers with different pointer ids make simultaneous touches.
class UITestDriver {
public:
    explicit UITestDriver(int pointerId = 1) : id_(pointerId) {}

    // The object at a slash-separated path of names from a root of a loaded scene
    // ("UI/Screens/LobbyScreen/Play"), or else the first object anywhere, depth
    // first in scene order, under which the path leads ("LobbyScreen/Play").
    static GameObject* Find(std::string_view path);
    // Centre of the object's rectangle in event units.
    static glm::vec2 CenterOf(GameObject* object);
    // Whether a touch at the object's centre lands on it or on one of its children.
    static bool IsTappable(GameObject* object);

    // Press and release at the centre of the object, one frame each. False, with
    // nothing pressed, when it is missing, inactive, covered or not a target.
    bool Tap(GameObject* object);
    bool Tap(std::string_view path);
    // Why the last Tap returned false.
    const std::string& LastError() const { return error_; }

    void TapAt(glm::vec2 position);
    // Each runs one frame.
    void PressAt(glm::vec2 position);
    void Release();
    // Moves the held (or hovering) pointer in equal steps, one frame each.
    void MoveTo(glm::vec2 position, int frames = 1);
    // Press at from, move to to over the frames, release.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 5);

    bool IsPressed() const { return pressed_; }
    glm::vec2 Position() const { return position_; }
    int PointerId() const { return id_; }

    // Typed text arrives in the next frame, which this runs.
    static void Type(std::string_view utf8);
    // Down for one frame, then up for one.
    static void PressKey(Key key);
    static void Frames(int count = 1);

private:
    static glm::vec2 ToScreen(glm::vec2 position);

    int id_;
    bool pressed_ = false;
    glm::vec2 position_{0.0f};
    std::string error_;
};

} // namespace Platform::UI
