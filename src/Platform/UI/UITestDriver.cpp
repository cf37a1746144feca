/*
 * Finds interface objects by name path and feeds pointer, key and text input to Input, running a
 * frame of the current engine after each step. A tap by path goes through Find, the checks in Tap,
 * CenterOf and TapAt, which is a PressAt followed by a Release. The position and pressed state
 * kept between calls let MoveTo start where the last step ended and Release lift the pointer
 * there. Positions stay in event units until ToScreen converts them for Input.
 */
#include "Platform/UI/UITestDriver.h"

#include <algorithm>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

namespace {
// An empty path means the object itself, which is how a path of a single name resolves.
GameObject* FindUnder(GameObject* object, std::string_view path) {
    if (path.empty()) return object;
    Transform* t = object->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Depth first: an object whose first path name matches and that holds the rest.
GameObject* Search(GameObject* object, std::string_view first, std::string_view rest) {
    // A name match whose remaining path leads nowhere does not end the search: its children are
    // still tried, so a parent and child of the same name both get a chance.
    if (object->Name() == first)
        if (GameObject* found = FindUnder(object, rest)) return found;
    for (const auto& child : object->Children())
        if (GameObject* found = Search(child.get(), first, rest)) return found;
    return nullptr;
}

// The frame step an engine runs headless, or a 60 Hz frame.
void RunFrame() {
    // Without a current engine no frame runs.
    if (Engine* e = Engine::Current())
        e->Frame(e->Options().headlessStep > 0 ? e->Options().headlessStep : 1.0f / 60.0f);
}
} // namespace

GameObject* UITestDriver::Find(std::string_view path) {
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes || path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "UI/Screens/Play" splits into "UI" and "Screens/Play"; plain "UI" leaves the rest empty.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots of all scenes are tried before any deep search, so a full path from a root wins over a
    // nested match in an earlier scene.
    for (int i = 0; i < scenes->SceneCount(); ++i)
        for (const auto& root : scenes->GetSceneAt(i)->Roots())
            if (root->Name() == first)
                if (GameObject* found = FindUnder(root.get(), rest)) return found;
    for (int i = 0; i < scenes->SceneCount(); ++i)
        for (const auto& root : scenes->GetSceneAt(i)->Roots())
            if (GameObject* found = Search(root.get(), first, rest)) return found;
    return nullptr;
}

glm::vec2 UITestDriver::ToScreen(glm::vec2 position) {
    if (EventSystem* es = EventSystem::Current()) return es->EventToScreen(position);
    if (Canvas* c = Canvas::Main()) return c->CanvasToScreen(position);
    // With neither an event system nor a main canvas, only y is flipped: on a screen 1080 high, y
    // 100 becomes 980.
    return {position.x, static_cast<float>(Input::ScreenSize().y) - position.y};
}

glm::vec2 UITestDriver::CenterOf(GameObject* object) {
    UIRect* rect = object ? object->GetComponent<UIRect>() : nullptr;
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // Zero is also a valid point, so callers must check for a rectangle and a canvas themselves,
    // as Tap does.
    if (!rect || !canvas) return glm::vec2(0.0f);
    const glm::vec2 canvasPoint = rect->LocalToCanvas().Apply(rect->LocalRect().Center());
    const glm::vec2 screen = canvas->CanvasToScreen(canvasPoint);
    // Goes by way of the screen because the object's canvas may use other units than the event
    // system.
    if (EventSystem* es = EventSystem::Current()) return es->ScreenToEvent(screen);
    return canvasPoint;
}

bool UITestDriver::IsTappable(GameObject* object) {
    EventSystem* es = EventSystem::Current();
    if (!object || !es || !object->ActiveInHierarchy()) return false;
    const RaycastResult hit = es->Raycast(CenterOf(object));
    return hit && hit.gameObject->transform()->IsChildOf(object->transform());
}

// The checks run from the most basic to the raycast, so the error names the first obstacle. An
// empty error_ afterwards means that all of them passed.
bool UITestDriver::Tap(GameObject* object) {
    error_.clear();
    if (!object) {
        error_ = "no object to tap";
    } else if (!EventSystem::Current()) {
        error_ = "no EventSystem is running";
    } else if (!object->ActiveInHierarchy()) {
        error_ = "'" + object->Name() + "' is inactive";
    } else if (!object->GetComponent<UIRect>() || !object->GetComponent<UIRect>()->GetCanvas()) {
        error_ = "'" + object->Name() + "' is not on a canvas";
    } else if (!IsTappable(object)) {
        const RaycastResult hit = EventSystem::Current()->Raycast(CenterOf(object));
        error_ = "'" + object->Name() + "' is not what a touch at its centre hits (" +
                 (hit ? "'" + hit.gameObject->Name() + "' is" : std::string("nothing is")) + ")";
    }
    if (!error_.empty()) return false;
    TapAt(CenterOf(object));
    return true;
}

bool UITestDriver::Tap(std::string_view path) {
    GameObject* object = Find(path);
    if (!object) {
        // Set here because a failed look-up never reaches the other overload, which clears and
        // sets the error itself.
        error_ = "no object at '" + std::string(path) + "'";
        return false;
    }
    return Tap(object);
}

void UITestDriver::TapAt(glm::vec2 position) {
    PressAt(position);
    Release();
}

void UITestDriver::PressAt(glm::vec2 position) {
    position_ = position;
    pressed_ = true;
    Input::PointerDown(id_, ToScreen(position));
    RunFrame();
}

void UITestDriver::Release() {
    // Without a press this neither sends input nor runs a frame.
    if (!pressed_) return;
    pressed_ = false;
    Input::PointerUp(id_, ToScreen(position_));
    RunFrame();
}

void UITestDriver::MoveTo(glm::vec2 position, int frames) {
    // A count below one still moves the pointer, in a single step.
    frames = std::max(frames, 1);
    const glm::vec2 from = position_;
    for (int i = 1; i <= frames; ++i) {
        // Each step is computed from the starting point, so rounding does not add up: x from 0 to
        // 100 in 5 frames gives 20, 40, 60, 80, 100.
        position_ = from + (position - from) * (static_cast<float>(i) / static_cast<float>(frames));
        Input::PointerMove(id_, ToScreen(position_));
        RunFrame();
    }
}

void UITestDriver::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    PressAt(from);
    MoveTo(to, frames);
    Release();
}

void UITestDriver::Type(std::string_view utf8) {
    Input::TextInput(std::string(utf8));
    RunFrame();
}

void UITestDriver::PressKey(Key key) {
    Input::KeyDown(key);
    // The frame between down and up lets the engine run once with the key held.
    RunFrame();
    Input::KeyUp(key);
    RunFrame();
}

void UITestDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

} // namespace Platform::UI
