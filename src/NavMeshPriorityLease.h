#pragma once

#include "Platform/Component.h"

namespace Platform {
class NavMeshAgent;
}

namespace Vorad {

// Holds an actor's reserved avoidance priority and gives it back when the actor's
// object is destroyed, whether by death, by code or with its scene.
class NavMeshPriorityLease : public Platform::Component {
public:
    int priority = 0;
    bool reserved = false;
    int generation = 0;
    Platform::Ref<Platform::NavMeshAgent> agent;

    void OnMovementStarted();
    void OnMovementEnded();

protected:
    void OnDestroy() override;
};

} // namespace Vorad
