/*
 * Steers an actor by passing destinations to its navigation agent and watching for arrival.
 * SetDestination sets isMoving and raises MovementStarted; updates then compare the actor's
 * position with the agent's destination until it is within the threshold, clear the flag and raise
 * MovementEnded. A missing or disabled agent makes both steps do nothing, and a dead actor is no
 * longer checked for arrival.
 */
#include "Actors/ActorInputController.h"

#include <glm/gtx/norm.hpp>

#include "Actors/Actor.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Transform.h"
#include "UpdateSystem.h"

namespace Vorad::Actors {

namespace {
bool AgentUsable(const Platform::NavMeshAgent* agent) { return agent && agent->IsActiveAndEnabled(); }
} // namespace

void ActorInputController::Serialize(Platform::FieldReader& r) {
    r.Optional("destinationReachingThreshold", destinationReachingThreshold);
}

Actors::Actor* ActorInputController::ControlledActor() const { return actor.Get(); }

// Looks on the same game object, so the actor must sit beside this component.
void ActorInputController::Awake() { actor = gameObject()->GetComponent<Actor>(); }

void ActorInputController::OnEnable() {
    EnableInput();
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void ActorInputController::OnDisable() {
    DisableInput();
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

void ActorInputController::UpdateObject(UpdateLayer layer, float deltaTime) {
    (void)layer;
    (void)deltaTime;
    UpdateInput();
}

void ActorInputController::UpdateInput() {
    Actor* a = actor.Get();
    if (a && !a->IsDead()) CheckDestinationReaching();
}

void ActorInputController::SetDestination(const glm::vec3& position) {
    Actor* a = actor.Get();
    Platform::NavMeshAgent* agent = a ? a->NavMeshAgent() : nullptr;
    if (!AgentUsable(agent)) return;
    agent->SetDestination(position);
    isMoving = true;
    OnMovementStarted();
    MovementStarted.Raise();
}

void ActorInputController::SetAttackDestination(const glm::vec3& position) {
    // Compares squared lengths: 1e-10 means that points closer than 0.00001 count as the same, so
    // repeating a target neither sets the agent's destination nor raises MovementStarted again.
    if (glm::distance2(position, attackPoint) < 1e-10f) return;
    attackPoint = position;
    SetDestination(position);
}

void ActorInputController::CheckDestinationReaching() {
    Actor* a = actor.Get();
    Platform::NavMeshAgent* agent = a ? a->NavMeshAgent() : nullptr;
    if (!AgentUsable(agent) || !isMoving) return;
    if (glm::distance(a->transform()->Position(), agent->Destination()) < destinationReachingThreshold) {
        // Cleared before the hook and the event, so a listener that sets a new destination from
        // there leaves isMoving true.
        isMoving = false;
        OnDestinationReached();
        MovementEnded.Raise();
    }
}

} // namespace Vorad::Actors
