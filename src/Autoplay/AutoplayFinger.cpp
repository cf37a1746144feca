/*
 * Turns presses, moves and releases into pointer events under one id, and works out where an
 * object's centre lies on screen and whether a touch there would hit it. Press and Release share
 * the down flag, which keeps downs and ups paired. Tap only presses; Step, run before the next
 * frame's touches, sends the release.
 */
#include "Autoplay/AutoplayFinger.h"

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIRect.h"

namespace Vorad::Autoplay {

void AutoplayFinger::Press(glm::vec2 screen) {
    // Lifts a finger that is still down, so the input gets no second down without an up between.
    if (down) Release();
    position = screen;
    down = true;
    Platform::Input::PointerDown(id, screen);
}

void AutoplayFinger::Move(glm::vec2 screen) {
    if (!down || screen == position) return;
    position = screen;
    Platform::Input::PointerMove(id, screen);
}

void AutoplayFinger::Release() {
    tapping = false;
    if (!down) return;
    down = false;
    Platform::Input::PointerUp(id, position);
}

bool AutoplayFinger::Tap(Platform::GameObject* object) {
    glm::vec2 screen;
    if (!object || !object->ActiveInHierarchy() || !CenterOf(object, screen) || !Reaches(object, screen)) return false;
    Press(screen);
    tapping = true;
    return true;
}

void AutoplayFinger::Step() {
    if (tapping) Release();
}

bool AutoplayFinger::CenterOf(Platform::GameObject* object, glm::vec2& screen) {
    auto* rect = object ? object->GetComponent<Platform::UI::UIRect>() : nullptr;
    Platform::UI::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return false;
    screen = canvas->CanvasToScreen(rect->LocalToCanvas().Apply(rect->LocalRect().Center()));
    return true;
}

bool AutoplayFinger::Reaches(Platform::GameObject* object, glm::vec2 screen) {
    Platform::UI::EventSystem* events = Platform::UI::EventSystem::Current();
    if (!object || !events) return false;
    const Platform::UI::RaycastResult hit = events->Raycast(events->ScreenToEvent(screen));
    // A label or icon inside a button may take the hit, so descendants count; something drawn over
    // the button does not.
    return hit && hit.gameObject->transform()->IsChildOf(object->transform());
}

bool AutoplayFinger::IsTappable(Platform::GameObject* object) {
    glm::vec2 screen;
    return object && object->ActiveInHierarchy() && CenterOf(object, screen) && Reaches(object, screen);
}

} // namespace Vorad::Autoplay
