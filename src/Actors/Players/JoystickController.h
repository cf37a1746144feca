#pragma once

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/UI/Joystick.h"

namespace Vorad::Actors::Players {

// The battle screen's stick, reduced to a direction for the player's champion.
class JoystickController : public Platform::Component {
public:
    static JoystickController* Current() { return current.Get(); }

    // The stick's direction as a unit vector, or zero.
    glm::vec2 Direction() const;
    void SetEnabled(bool value);
    Platform::UI::Joystick* Joystick() const { return joystick.Get(); }

    void Serialize(Platform::FieldReader& r) override;

    Platform::Ref<Platform::UI::Joystick> joystick;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Platform::Ref<JoystickController> current;
};

} // namespace Vorad::Actors::Players
