/*
 * Switches an agent between its own priority and the standing one as its unit starts and stops,
 * and returns a reserved value to the controller on destruction.
 */
#include "NavMeshPriorityLease.h"

#include "NavMeshAgentsController.h"
#include "Platform/Navigation/NavMeshAgent.h"

namespace Vorad {

void NavMeshPriorityLease::OnMovementStarted() {
    if (auto* a = agent.Get()) a->avoidancePriority = priority;
}

void NavMeshPriorityLease::OnMovementEnded() {
    if (auto* a = agent.Get()) a->avoidancePriority = NavMeshAgentsController::StandingEnemyNavMeshAvoidancePriority;
}

void NavMeshPriorityLease::OnDestroy() {
    if (reserved) NavMeshAgentsController::Instance()->Release(priority, generation);
    reserved = false;
}

} // namespace Vorad
