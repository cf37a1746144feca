/*
 * Reduces the on-screen stick to a unit direction or zero, and keeps one current controller for
 * others to find. Awake fills that slot before raising the event, so a listener asking for
 * Current() already gets this one.
 */
#include "Actors/Players/JoystickController.h"

#include "EventBus.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Joystick.h"

namespace Vorad::Actors::Players {

PLATFORM_REGISTER_COMPONENT(JoystickController);

void JoystickController::Serialize(Platform::FieldReader& r) { r("joystick", joystick); }

void JoystickController::Awake() {
    current = this;
    SetEnabled(true);
    EventBus::JoystickControllerAssigned.Raise(this);
}

void JoystickController::OnDestroy() {
    if (current.Get() == this) current = nullptr;
}

glm::vec2 JoystickController::Direction() const {
    const Platform::UI::Joystick* stick = joystick.Get();
    if (!stick || !stick->IsActiveAndEnabled()) return glm::vec2(0.0f);
    const glm::vec2 raw = stick->Direction();
    const float length = glm::length(raw);
    // Below this length a division would blow up jitter. (0.3, 0.4) has length 0.5 and becomes
    // (0.6, 0.8).
    return length > 1e-5f ? raw / length : glm::vec2(0.0f);
}

void JoystickController::SetEnabled(bool value) {
    if (auto* stick = joystick.Get()) stick->Platform::Component::SetEnabled(value);
}

} // namespace Vorad::Actors::Players
