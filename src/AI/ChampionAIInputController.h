#pragma once

#include <glm/glm.hpp>

#include "AI/AIInputControllerBase.h"
#include "Platform/Object.h"
#include "Platform/Routine.h"

namespace Vorad::Actors {
class Actor;
class ChampionActor;
} // namespace Vorad::Actors

namespace Vorad {
class ShrinkingZoneController;
}

namespace Vorad::AI {

// Steers a rival champion by destination orders: it patrols the map, goes
// after free battlers to recruit them, or closes in on the nearest enemy. A
// finished behaviour is followed, after a pause, by one drawn at random; being
// hurt, a battler starting to join and low health in a fight override that.
// Fighting and recruiting themselves are the champion's and battlers' own work.
// Once the round's fog is out it patrols, recruits and fights only in the
// clear part of the map.
class ChampionAIInputController : public AIInputControllerBase {
public:
    enum class EBehaviorType { Patrol = 0, Pursuit = 1, Attack = 2 };

    ChampionAIInputController();
    ~ChampionAIInputController() override;

    void SetBehavior(EBehaviorType newBehavior);
    void OnJoiningStarted(Actors::BattlerActor* battler) override;
    // Hurt, or the army was: fight.
    void OnOwnerAttacked() override;
    void UpdateInput() override;
    void DisableInput() override;
    void Serialize(Platform::FieldReader& r) override;

    EBehaviorType BehaviorType() const { return behaviorType; }
    Actors::Actor* AttackTarget() const;
    Actors::BattlerActor* PursuitTarget() const;
    bool IsPaused() const { return isPaused; }
    // A random choice is waiting for its delay.
    bool IsChoicePending() const { return static_cast<bool>(currentCoroutine); }

    // Patrol points are drawn at most this many times to find one clear of the fog.
    static constexpr int PatrolPointDraws = 8;
    // How far inside the walls a patrol point lies, so the fog does not reach it on the way.
    static constexpr float PatrolFogMargin = 3;

    // Template fields.
    float distanceToFreeBattler = 2;
    float distanceToAttackTeam = 5;
    float detectionRange = 20;
    float delayBetweenBehavior = 5;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDestinationReached() override;

private:
    static EBehaviorType RandomBehavior();
    glm::vec3 ApproachPoint(const glm::vec3& target, float standOff) const;
    void HeadFor(const Actors::Actor* target, float standOff);
    float DistanceTo(const Actors::Actor* target) const;
    // The round's fog while it is out; none before, or without a round.
    ShrinkingZoneController* Fog();
    bool IsInFog(const Actors::Actor* actor);

    void GoToRandomPoint();
    void GoToFreeBattler();
    void GoToNearestEnemy();
    void EndBehavior();
    Platform::Routine ChooseAfterDelay();
    void StopPendingChoice();
    void DropEverything();

    void SetAttackTarget(Actors::Actor* target);
    void SetPursuitTarget(Actors::BattlerActor* target);
    void OnAttackTargetDeath(int teamIDSource);
    void OnPursuitTargetJoined();
    void OnPursuitTargetFailed();
    void OnChampionDeath(int teamIDSource);
    void OnChampionRevived();

    Platform::RoutineHandle currentCoroutine;
    bool isPaused = false;
    Platform::Ref<Actors::Actor> attackTarget;
    Platform::Ref<Actors::BattlerActor> pursuitTarget;
    Platform::Ref<Actors::ChampionActor> champion;
    EBehaviorType behaviorType = EBehaviorType::Patrol;
    Platform::Ref<ShrinkingZoneController> zone;
    bool zoneLookedUp = false;
};

} // namespace Vorad::AI
