#pragma once

#include "Actors/ActorInputController.h"

namespace Vorad::Actors::Players {

class JoystickController;

// Turns the stick into the champion's velocity each frame. While the stick is
// deflected, destination orders from the champion's own attack logic are
// refused, so the player always overrides the automatic approach.
class PlayerInputController : public ActorInputController {
public:
    void EnableInput() override;
    void DisableInput() override;
    void SetEnabled(bool value) override;
    void UpdateInput() override;
    void SetDestination(const glm::vec3& position) override;

private:
    void OnJoystickAssigned(JoystickController* controller);
    bool StickDeflected() const;

    Platform::Ref<JoystickController> joystickController;
};

} // namespace Vorad::Actors::Players
