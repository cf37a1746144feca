/*
 * Drives the champion's navigation agent from the stick. EnableInput picks up the current stick
 * controller and listens for a later one; UpdateInput then turns its direction into a velocity,
 * and SetDestination drops orders while the stick is pushed.
 */
#include "Actors/Players/PlayerInputController.h"

#include "Actors/Actor.h"
#include "Actors/Players/JoystickController.h"
#include "EventBus.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Actors::Players {

PLATFORM_REGISTER_COMPONENT(PlayerInputController);

namespace {
bool Deflected(const glm::vec2& d) { return d.x * d.x + d.y * d.y >= 1e-10f; }
} // namespace

void PlayerInputController::EnableInput() {
    ActorInputController::EnableInput();
    joystickController = JoystickController::Current();
    // Covers a stick controller that awakes after input was enabled, or replaces the present one;
    // Current() alone would miss both.
    EventBus::JoystickControllerAssigned.Subscribe(this, &PlayerInputController::OnJoystickAssigned);
}

void PlayerInputController::DisableInput() {
    ActorInputController::DisableInput();
    EventBus::JoystickControllerAssigned.Unsubscribe(this, &PlayerInputController::OnJoystickAssigned);
}

void PlayerInputController::OnJoystickAssigned(JoystickController* controller) { joystickController = controller; }

void PlayerInputController::SetEnabled(bool value) {
    ActorInputController::SetEnabled(value);
    if (auto* stick = JoystickController::Current()) stick->SetEnabled(value);
}

bool PlayerInputController::StickDeflected() const {
    const JoystickController* stick = joystickController.Get();
    return stick && Deflected(stick->Direction());
}

void PlayerInputController::UpdateInput() {
    ActorInputController::UpdateInput();
    const JoystickController* stick = joystickController.Get();
    Actor* a = actor.Get();
    Platform::NavMeshAgent* agent = a ? a->NavMeshAgent() : nullptr;
    if (stick && a && a->IsEnabled() && agent) {
        const glm::vec2 direction = stick->Direction();
        if (Deflected(direction)) {
            // Drops the path of an earlier order, so the agent does not go on following it against
            // the stick.
            agent->ResetPath();
            const float s = agent->speed;
            // Stick x and y map to ground x and z. With speed 5, direction (0.6, 0.8) gives
            // velocity (3, 0, 4).
            agent->SetVelocity(glm::vec3(direction.x * s, 0.0f, direction.y * s));
            isMoving = true;
            return;
        }
    }
    // Reached with a centred stick or with no usable actor or agent.
    isMoving = false;
}

void PlayerInputController::SetDestination(const glm::vec3& position) {
    if (!StickDeflected()) ActorInputController::SetDestination(position);
}

} // namespace Vorad::Actors::Players
