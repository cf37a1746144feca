/*
 * Turns a finger, a gamepad stick or held keys into a direction no longer than 1. A press claims
 * the stick by storing its pointer id, drags with that id move the handle through Follow, and
 * Release clears the claim and recentres. Direction picks the source on each call, so gamepad and
 * keyboard input is never stored.
 */
#include "Platform/UI/Joystick.h"

#include <algorithm>
#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/Input.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(Joystick);

namespace {
// Opposite keys cancel out. D and W together give (1, 1), scaled to about (0.71, 0.71) so
// diagonals are no faster; with no key held the length is 0 and the division is skipped.
glm::vec2 KeyboardDirection() {
    auto held = [](Key a, Key b) { return Input::IsKeyHeld(a) || Input::IsKeyHeld(b); };
    glm::vec2 d(0.0f);
    if (held(Key::D, Key::Right)) d.x += 1;
    if (held(Key::A, Key::Left)) d.x -= 1;
    if (held(Key::W, Key::Up)) d.y += 1;
    if (held(Key::S, Key::Down)) d.y -= 1;
    const float length = glm::length(d);
    return length > 1 ? d / length : d;
}
} // namespace

glm::vec2 Joystick::Direction() const {
    if (!IsActiveAndEnabled()) return glm::vec2(0.0f);
    // A finger resting at the centre still counts as holding the stick, so the result is zero and
    // the other inputs stay blocked.
    if (pointer_ >= 0) return stick_;
    if (keyboard_ && !EventSystem::TextInputWanted()) {
        // A stick that is pushed wins over the keys; it has the finer touch.
        const glm::vec2 pad = Input::GamepadStick();
        const float length = glm::length(pad);
        if (length > 0.0f) return length > 1.0f ? pad / length : pad;
        return KeyboardDirection();
    }
    return glm::vec2(0.0f);
}

void Joystick::SetHandle(UIRect* handle) {
    // The old handle returns to rest before the new rest is read; otherwise passing the same
    // handle again during a drag would record its displaced position as the rest.
    if (UIRect* old = handle_.Get()) old->SetAnchoredPosition(handleRest_);
    handle_ = Ref<UIRect>(handle);
    if (handle) handleRest_ = handle->AnchoredPosition();
    stick_ = glm::vec2(0.0f);
}

void Joystick::SetHandleRange(float range) {
    // NaN and infinity are ignored; a negative range becomes 0, which selects the automatic range.
    if (std::isfinite(range)) range_ = std::max(range, 0.0f);
}

float Joystick::Range() const {
    if (range_ > 0) return range_;
    UIRect* rect = GetComponent<UIRect>();
    if (!rect) return 0;
    const glm::vec2 size = rect->LocalRect().size;
    return std::max(std::min(size.x, size.y) * 0.5f, 0.0f);
}

bool Joystick::IsRaycastLocationValid(glm::vec2 screenPosition) const {
    UIRect* rect = GetComponent<UIRect>();
    glm::vec2 local;
    if (!rect || !rect->ScreenToLocal(screenPosition, local)) return false;
    const Rect r = rect->LocalRect();
    const float radius = std::min(r.size.x, r.size.y) * 0.5f;
    const glm::vec2 d = local - r.Center();
    // Compares squared lengths. A 200 by 120 rectangle has radius 60: an offset of (40, 40) gives
    // 3200 <= 3600 and hits, while (50, 40) gives 4100 and misses.
    return radius > 0 && glm::dot(d, d) <= radius * radius;
}

void Joystick::Follow(glm::vec2 screenPosition) {
    UIRect* rect = GetComponent<UIRect>();
    glm::vec2 local;
    const float range = Range();
    if (!rect || range <= 0 || !rect->ScreenToLocal(screenPosition, local)) return;
    // With a range of 60, an offset of (30, 0) gives 0.5 and moves the handle 30 units; (90, 0)
    // gives 1.5, cut to 1, and the handle stops at 60.
    glm::vec2 v = (local - rect->LocalRect().Center()) / range;
    const float length = glm::length(v);
    if (length > 1) v /= length;
    stick_ = v;
    if (UIRect* h = handle_.Get()) h->SetAnchoredPosition(handleRest_ + v * range);
}

void Joystick::Release() {
    pointer_ = -1;
    stick_ = glm::vec2(0.0f);
    if (UIRect* h = handle_.Get()) h->SetAnchoredPosition(handleRest_);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (pointer_ >= 0) return;
    pointer_ = e.pointerId;
    // Following at once lets the press itself deflect the stick, before any drag arrives.
    Follow(e.screenPosition);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == pointer_) Follow(e.screenPosition);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == pointer_) Release();
}

void Joystick::Awake() { SetHandle(handle_.Get()); }

void Joystick::OnDisable() { Release(); }

void Joystick::Serialize(FieldReader& r) {
    r.Optional("handle", handle_).Optional("handleRange", range_).Optional("keyboardInput", keyboard_);
    if (!(range_ >= 0)) r.FailAt(r.ChildPath("handleRange"), "handleRange cannot be negative");
}

} // namespace Platform::UI
