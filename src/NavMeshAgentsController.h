#pragma once

#include <vector>

#include "Platform/Event.h"
#include "Singleton.h"

namespace Platform {
class NavMeshAgent;
}

namespace Vorad::Actors {
class Actor;
}

namespace Vorad {

// Hands out avoidance priorities so crowds resolve the same way every time: the
// player's champion (0) is never pushed, moving computer units push each other
// in a fixed order (1..98), and standing ones (99) give way to everyone.
class NavMeshAgentsController : public Singleton<NavMeshAgentsController> {
public:
    static constexpr int PlayerNavMeshAvoidancePriority = 0;
    static constexpr int MinEnemyNavMeshAvoidancePriority = 1;
    static constexpr int MaxEnemyNavMeshAvoidancePriority = 98;
    static constexpr int StandingEnemyNavMeshAvoidancePriority = 99;
    static constexpr int DefaultEnemyNavMeshAvoidancePriority = 50;

    NavMeshAgentsController();
    ~NavMeshAgentsController() override;

    // The player's champion (it carries a PlayerActor) gets 0, every other
    // actor a reserved priority through its input controller's movement events.
    void Register(Actors::Actor* actor);
    void RegisterPlayerActor(Actors::Actor* actor);
    void RegisterEnemyActor(Actors::Actor* actor);

    void RegisterPlayerAgent(Platform::NavMeshAgent* agent);
    // Reserves the smallest free priority for the agent (50 when all are taken)
    // until the agent's object is destroyed, for whatever reason; while the unit
    // stands (between movementEnded and movementStarted) the agent takes 99.
    int RegisterEnemyAgent(Platform::NavMeshAgent* agent, Platform::Event<>* movementStarted,
                           Platform::Event<>* movementEnded);
    void OnLevelCleared();
    // Gives a reserved value back (an actor's object went). A reservation from
    // before the last clearing is stale and gives nothing back.
    void Release(int priority, int generation);
    int Generation() const { return generation; }

    const std::vector<int>& NavMeshAvoidancePriorityList() const { return navMeshAvoidancePriorityList; }

private:
    std::vector<int> navMeshAvoidancePriorityList;
    Platform::EventToken levelCleared;
    int generation = 0;
};

} // namespace Vorad
