#pragma once

#include <glm/glm.hpp>

namespace Platform {
class GameObject;
}

namespace Vorad::Autoplay {

// One finger of the bot. It feeds the same touch events a screen would, so the
// interface's hit-testing and touch dispatch decide what it reaches; nothing is
// called on the game directly. Positions are window pixels, y down.
class AutoplayFinger {
public:
    explicit AutoplayFinger(int pointerId) : id(pointerId) {}

    int PointerId() const { return id; }
    bool IsDown() const { return down; }
    glm::vec2 Position() const { return position; }

    void Press(glm::vec2 screen);
    // Only a finger that is down moves; the same point twice sends nothing.
    void Move(glm::vec2 screen);
    void Release();

    // Presses at the object's centre; the release follows at the next Step, so
    // the press and the release fall in two frames as a real tap does. False,
    // with nothing pressed, when a touch there would not reach the object.
    bool Tap(Platform::GameObject* object);
    // Call once before every frame: finishes a tap begun in the frame before.
    void Step();
    bool IsTapping() const { return tapping; }

    // The object's centre on screen; false when it is off any canvas.
    static bool CenterOf(Platform::GameObject* object, glm::vec2& screen);
    // Whether a touch at the screen point lands on the object or one of its children.
    static bool Reaches(Platform::GameObject* object, glm::vec2 screen);
    // Whether the object is active and a touch at its centre would reach it.
    static bool IsTappable(Platform::GameObject* object);

private:
    int id;
    bool down = false;
    bool tapping = false;
    glm::vec2 position{0.0f};
};

} // namespace Vorad::Autoplay
