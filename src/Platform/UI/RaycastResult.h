#pragma once

namespace Platform {
class GameObject;
}

namespace Platform::UI {

class Canvas;
class Graphic;

// A graphic under a point. The pointers hold for the current call only.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;

    explicit operator bool() const { return gameObject != nullptr; }
};

} // namespace Platform::UI
