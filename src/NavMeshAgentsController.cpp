/*
 * Gives navigation agents their avoidance priorities and keeps the list of enemy values in use. An
 * enemy agent gets a NavMeshPriorityLease on its object, which switches the priority as the unit
 * moves or stands and hands it back through Release on destruction. Clearing a level empties the
 * list and raises the generation, which makes the earlier leases stale.
 */
#include "NavMeshAgentsController.h"

#include <algorithm>

#include "Actors/Actor.h"
#include "Actors/ActorInputController.h"
#include "Actors/Players/PlayerActor.h"
#include "EventBus.h"
#include "NavMeshPriorityLease.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMeshAgent.h"

namespace Vorad {

NavMeshAgentsController::NavMeshAgentsController() {
    levelCleared = EventBus::LevelCleared.Subscribe([this] { OnLevelCleared(); });
}

NavMeshAgentsController::~NavMeshAgentsController() { EventBus::LevelCleared.Unsubscribe(levelCleared); }

void NavMeshAgentsController::Register(Actors::Actor* actor) {
    if (!actor) return;
    if (actor->GetComponent<Actors::Players::PlayerActor>())
        RegisterPlayerActor(actor);
    else
        RegisterEnemyActor(actor);
}

void NavMeshAgentsController::RegisterPlayerActor(Actors::Actor* actor) { RegisterPlayerAgent(actor->NavMeshAgent()); }

void NavMeshAgentsController::RegisterEnemyActor(Actors::Actor* actor) {
    // Without an input controller both events are null, and the lease is then not told of
    // movement: the agent keeps the priority it got here.
    Actors::ActorInputController* input = actor->InputController();
    RegisterEnemyAgent(actor->NavMeshAgent(), input ? &input->MovementStarted : nullptr,
                       input ? &input->MovementEnded : nullptr);
}

void NavMeshAgentsController::RegisterPlayerAgent(Platform::NavMeshAgent* agent) {
    if (agent) agent->avoidancePriority = PlayerNavMeshAvoidancePriority;
}

int NavMeshAgentsController::RegisterEnemyAgent(Platform::NavMeshAgent* agent, Platform::Event<>* movementStarted,
                                                Platform::Event<>* movementEnded) {
    // Nothing is reserved and no lease is made; the default is just a return value.
    if (!agent) return DefaultEnemyNavMeshAvoidancePriority;
    auto* lease = agent->gameObject()->AddComponent<NavMeshPriorityLease>();
    lease->agent = agent;
    // Stays in force when the loop finds 1..98 all taken; reserved is then false and the lease
    // gives nothing back.
    lease->priority = DefaultEnemyNavMeshAvoidancePriority;
    // Takes the smallest gap: with 1, 2 and 4 in the list the loop stops at 3.
    for (int p = MinEnemyNavMeshAvoidancePriority; p <= MaxEnemyNavMeshAvoidancePriority; ++p) {
        if (std::find(navMeshAvoidancePriorityList.begin(), navMeshAvoidancePriorityList.end(), p) ==
            navMeshAvoidancePriorityList.end()) {
            lease->priority = p;
            lease->reserved = true;
            lease->generation = generation;
            navMeshAvoidancePriorityList.push_back(p);
            break;
        }
    }
    agent->avoidancePriority = lease->priority;
    // Bound to the lease: it goes with the actor, and so do these listeners.
    if (movementStarted) movementStarted->Subscribe(lease, &NavMeshPriorityLease::OnMovementStarted);
    if (movementEnded) movementEnded->Subscribe(lease, &NavMeshPriorityLease::OnMovementEnded);
    return lease->priority;
}

void NavMeshAgentsController::Release(int priority, int reservedIn) {
    // After a clearing the same number may belong to a new unit. A lease from generation 0
    // destroyed in generation 1 must not free it.
    if (reservedIn != generation) return;
    auto it = std::find(navMeshAvoidancePriorityList.begin(), navMeshAvoidancePriorityList.end(), priority);
    if (it != navMeshAvoidancePriorityList.end()) navMeshAvoidancePriorityList.erase(it);
}

void NavMeshAgentsController::OnLevelCleared() {
    navMeshAvoidancePriorityList.clear();
    ++generation;
}

} // namespace Vorad
