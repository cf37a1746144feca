/*
 * Drives a champion by switching between patrolling, pursuing free battlers and attacking.
 * SetBehavior makes the switch: it cancels a pending choice, clears targets and gives the first
 * order, which UpdateInput then renews for a moving target. Notices from the targets, the champion
 * and its units lead back into SetBehavior, EndBehavior or a new search. EndBehavior waits before
 * a random choice, while a search that finds nobody chooses at once. Targets must be changed
 * through their setters, which keep the event subscriptions in step.
 */
#include "AI/ChampionAIInputController.h"

#include <limits>

#include "AI/NavMeshManager.h"
#include "Actors/ActorIndex.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Battle/LevelController.h"
#include "Battle/ShrinkingZoneController.h"
#include "ObjectPool.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Random.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::AI {

PLATFORM_REGISTER_COMPONENT(ChampionAIInputController);

namespace {
// Compared in double precision: a float a hair above the decimal value does
// not count as reaching it.
constexpr double LowTeamHealth = 0.3;
// For example, 0.2f is about 0.200000003 in double precision, so a champion at that value is still
// above the limit.
constexpr double LowOwnHealth = 0.2;
} // namespace

ChampionAIInputController::ChampionAIInputController() = default;
ChampionAIInputController::~ChampionAIInputController() = default;

void ChampionAIInputController::Serialize(Platform::FieldReader& r) {
    AIInputControllerBase::Serialize(r);
    r.Optional("distanceToFreeBattler", distanceToFreeBattler)
        .Optional("distanceToAttackTeam", distanceToAttackTeam)
        .Optional("detectionRange", detectionRange)
        .Optional("delayBetweenBehavior", delayBetweenBehavior);
    // The test is written as a negation so that NaN is refused as well: NaN >= 0 is false.
    for (auto [key, value] :
         {std::pair{"distanceToFreeBattler", distanceToFreeBattler},
          std::pair{"distanceToAttackTeam", distanceToAttackTeam}, std::pair{"detectionRange", detectionRange}})
        if (!(value >= 0)) r.FailAt(r.ChildPath(key), "a distance cannot be negative");
    if (!(delayBetweenBehavior >= 0)) r.FailAt(r.ChildPath("delayBetweenBehavior"), "a delay cannot be negative");
}

Actors::Actor* ChampionAIInputController::AttackTarget() const { return attackTarget.Get(); }

Actors::BattlerActor* ChampionAIInputController::PursuitTarget() const { return pursuitTarget.Get(); }

// ---- Lifecycle ----

void ChampionAIInputController::Awake() {
    AIInputControllerBase::Awake();
    Actors::ChampionActor* own = GetComponent<Actors::ChampionActor>();
    champion = own;
    if (own) {
        own->Death.Subscribe(this, &ChampionAIInputController::OnChampionDeath);
        own->Revived.Subscribe(this, &ChampionAIInputController::OnChampionRevived);
    }
    // Gives the first order for the behaviour already set. It comes after the champion is stored,
    // because the enemy search reads it.
    SetBehavior(behaviorType);
}

void ChampionAIInputController::OnDestroy() {
    // The targets may live longer than this controller, so its handlers are taken off them here.
    DropEverything();
    if (Actors::ChampionActor* own = champion.Get()) {
        own->Death.Unsubscribe(this, &ChampionAIInputController::OnChampionDeath);
        own->Revived.Unsubscribe(this, &ChampionAIInputController::OnChampionRevived);
    }
    AIInputControllerBase::OnDestroy();
}

void ChampionAIInputController::DisableInput() {
    AIInputControllerBase::DisableInput();
    // Switching off ends the routines it hosts; a stale handle would block every later choice.
    StopPendingChoice();
}

// ---- Behaviours ----

void ChampionAIInputController::SetBehavior(EBehaviorType newBehavior) {
    // Stored before the search below, because a search that finds nobody calls SetBehavior again,
    // and the type set by that inner call has to be the one that stays.
    behaviorType = newBehavior;
    // Otherwise a delayed choice made for the old behaviour would later replace the new one.
    StopPendingChoice();
    switch (newBehavior) {
    case EBehaviorType::Patrol:
        SetAttackTarget(nullptr);
        SetPursuitTarget(nullptr);
        GoToRandomPoint();
        break;
    case EBehaviorType::Pursuit:
        SetAttackTarget(nullptr);
        // The old pursuit target is not cleared first: the search either replaces it or clears it.
        GoToFreeBattler();
        break;
    case EBehaviorType::Attack:
        SetPursuitTarget(nullptr);
        GoToNearestEnemy();
        break;
    }
}

ChampionAIInputController::EBehaviorType ChampionAIInputController::RandomBehavior() {
    // The draw ignores the current behaviour, so the same one may come up again.
    return static_cast<EBehaviorType>(Platform::Random::Range(0, 3));
}

void ChampionAIInputController::GoToRandomPoint() {
    NavMeshManager* manager = NavMeshManager::Instance();
    glm::vec3 point;
    // Without a point no order is given, and the previous destination stands.
    if (!manager || !manager->GetRandomPoint(point)) return;
    if (ShrinkingZoneController* fog = Fog()) {
        // Should every draw be in the fog, the one nearest the middle is the way out.
        const glm::vec3 middle = fog->transform()->Position();
        glm::vec3 best = point;
        // Starts at 1 because the first point is already drawn, so PatrolPointDraws is the total.
        // A limit of 4 would allow three more draws.
        for (int draw = 1; draw < PatrolPointDraws && !fog->IsClearOfFog(point, PatrolFogMargin); ++draw) {
            if (!manager->GetRandomPoint(point)) break;
            if (glm::distance(point, middle) < glm::distance(best, middle)) best = point;
        }
        if (!fog->IsClearOfFog(point, PatrolFogMargin)) point = best;
    }
    SetDestination(point);
}

void ChampionAIInputController::GoToFreeBattler() {
    Actors::BattlerActor* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    // Copied: an order may make units come or go while we walk the list.
    const std::vector<Actors::Actor*> actors = ObjectPool<Actors::Actor>::GetList();
    for (Actors::Actor* a : actors) {
        // Team 0 holds the units that belong to nobody.
        if (a->TeamID() != 0) continue;
        auto* battler = a->AsBattler();
        // A free battler in the fog stays there; going for it means standing in it.
        if (!battler || IsInFog(battler)) continue;
        const float distance = DistanceTo(battler);
        // Strictly closer only, so the first of equals in the registry wins.
        if (distance <= detectionRange && distance < nearestDistance) {
            nearest = battler;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        SetPursuitTarget(nearest);
        HeadFor(nearest, distanceToFreeBattler);
        return;
    }
    SetPursuitTarget(nullptr);
    // Chosen at once, without the delay of EndBehavior. With nobody in reach for pursuit or
    // attack, the draws go on until patrol comes up.
    SetBehavior(RandomBehavior());
}

void ChampionAIInputController::GoToNearestEnemy() {
    Actors::ChampionActor* own = champion.Get();
    // A dead champion does not look for enemies; its current target and behaviour are left as they
    // are.
    if (!own || own->IsDead()) return;
    Actors::Actor* enemy = nullptr;
    if (ShrinkingZoneController* fog = Fog()) {
        // Enemies in the fog are left to it.
        enemy = Actors::ActorIndex::Instance().Closest(
            transform()->Position(),
            [own, fog](const Actors::Actor* a) {
                return own->IsEnemy(a) && fog->IsClearOfFog(a->transform()->Position());
            },
            std::numeric_limits<float>::infinity(), Actors::ActorIndex::EnemiesOf(own->TeamID()));
    } else {
        enemy = own->GetClosestEnemy();
    }
    // Checking the nearest enemy is enough: if it is out of range, so are those farther away. A
    // distance equal to the range still counts.
    if (enemy && DistanceTo(enemy) <= detectionRange) {
        SetAttackTarget(enemy);
        HeadFor(enemy, distanceToAttackTeam);
        return;
    }
    SetAttackTarget(nullptr);
    SetBehavior(RandomBehavior());
}

void ChampionAIInputController::EndBehavior() {
    // UpdateInput comes here every frame while the attack target is out of range. Without the
    // pending check each frame would start another wait.
    if (isPaused || currentCoroutine) return;
    currentCoroutine = StartRoutine(ChooseAfterDelay());
}

Platform::Routine ChampionAIInputController::ChooseAfterDelay() {
    // The old behaviour stays in force during the wait, so UpdateInput keeps renewing its orders.
    co_await Platform::WaitForSeconds{delayBetweenBehavior};
    // No longer pending: the choice below must not stop this very routine.
    currentCoroutine = {};
    SetBehavior(RandomBehavior());
}

void ChampionAIInputController::StopPendingChoice() {
    if (!currentCoroutine) return;
    StopRoutine(currentCoroutine);
    currentCoroutine = {};
}

// Leaves behaviorType alone, which is how OnChampionRevived knows what to resume.
void ChampionAIInputController::DropEverything() {
    StopPendingChoice();
    SetAttackTarget(nullptr);
    SetPursuitTarget(nullptr);
}

// ---- Per frame ----

void ChampionAIInputController::UpdateInput() {
    AIInputControllerBase::UpdateInput();
    switch (behaviorType) {
    case EBehaviorType::Attack: {
        Actors::Actor* target = attackTarget.Get();
        // The choice started here is not withdrawn if the target comes back into range; the
        // champion then follows it again until the delay is over.
        if (target && DistanceTo(target) > detectionRange) {
            EndBehavior();
            return;
        }
        if (target && IsInFog(target)) {
            // Not followed in: the next enemy in the clear, or another behaviour.
            GoToNearestEnemy();
            if (behaviorType != EBehaviorType::Attack) return;
            // Read again, because the search may have put another enemy in place of the old one.
            target = attackTarget.Get();
        }
        // A fresh order every frame follows a moving target.
        if (target) HeadFor(target, distanceToAttackTeam);
        Actors::ChampionActor* own = champion.Get();
        if (!own) return;
        // Either limit is enough: a team at 0.5 with the champion at 0.15 goes for free battlers.
        // This is checked even when there is no target.
        if (static_cast<double>(own->GetTeamHealth()) <= LowTeamHealth ||
            static_cast<double>(own->NormalizeHealth()) <= LowOwnHealth)
            SetBehavior(EBehaviorType::Pursuit);
        break;
    }
    case EBehaviorType::Pursuit:
        // There is no range check here, unlike in attack: a battler once chosen is followed
        // however far it goes.
        if (Actors::BattlerActor* target = pursuitTarget.Get()) HeadFor(target, distanceToFreeBattler);
        break;
    case EBehaviorType::Patrol:
        break;
    }
}

void ChampionAIInputController::OnDestinationReached() {
    AIInputControllerBase::OnDestinationReached();
    // Arrival ends a patrol only. In the other behaviours it means standing near the target, and
    // UpdateInput goes on from there.
    if (behaviorType == EBehaviorType::Patrol) EndBehavior();
}

// ---- Geometry ----

ShrinkingZoneController* ChampionAIInputController::Fog() {
    if (!zoneLookedUp) {
        // Looked up once a round controller is there: the zone belongs to its map.
        LevelController* level = LevelController::Instance();
        if (!level) return nullptr;
        zone = level->ShrinkingZone();
        // Set even when the level has no zone, so such a map is asked just once.
        zoneLookedUp = true;
    }
    ShrinkingZoneController* fog = zone.Get();
    // The active state is tested on every call, so a zone switched on later takes effect then.
    // Until that time there is no fog.
    return fog && fog->gameObject()->ActiveInHierarchy() ? fog : nullptr;
}

bool ChampionAIInputController::IsInFog(const Actors::Actor* actor) {
    ShrinkingZoneController* fog = Fog();
    return fog && !fog->IsClearOfFog(actor->transform()->Position());
}

float ChampionAIInputController::DistanceTo(const Actors::Actor* target) const {
    return glm::distance(transform()->Position(), target->transform()->Position());
}

// From (10, 0, 0) toward a target at the origin with a stand-off of 2, the point is (2, 0, 0).
// From (1, 0, 0) it is the same point, so a unit that is too close backs away. When both are at
// nearly one spot there is no direction to divide out, and the target itself is returned.
glm::vec3 ChampionAIInputController::ApproachPoint(const glm::vec3& target, float standOff) const {
    const glm::vec3 away = transform()->Position() - target;
    const float length = glm::length(away);
    if (length > 1e-5f) return target + away / length * standOff;
    return target;
}

void ChampionAIInputController::HeadFor(const Actors::Actor* target, float standOff) {
    const glm::vec3 at = target->transform()->Position();
    glm::vec3 point = ApproachPoint(at, standOff);
    if (ShrinkingZoneController* fog = Fog(); fog && !fog->IsClearOfFog(point)) {
        // Our side of the target is in the fog: stand off on the side of the middle instead.
        glm::vec3 inward = fog->transform()->Position() - at;
        // The height is dropped so that the zone object's own height does not tilt the stand-off.
        // With the middle at the origin, a target at (10, 0, 0) and a stand-off of 3, the point is
        // (7, 0, 0). A target right at the middle keeps the first point.
        inward.y = 0;
        const float length = glm::length(inward);
        if (length > 1e-5f) point = at + inward / length * standOff;
    }
    SetDestination(point);
}

// ---- Targets and notices ----

void ChampionAIInputController::SetAttackTarget(Actors::Actor* target) {
    // The old handler goes before the new one is added, so setting the same target again leaves a
    // single subscription.
    if (Actors::Actor* old = attackTarget.Get())
        old->Death.Unsubscribe(this, &ChampionAIInputController::OnAttackTargetDeath);
    attackTarget = target;
    if (target) target->Death.Subscribe(this, &ChampionAIInputController::OnAttackTargetDeath);
}

void ChampionAIInputController::SetPursuitTarget(Actors::BattlerActor* target) {
    // Both notices are moved together, so a battler no longer pursued cannot end or redirect the
    // present pursuit.
    if (Actors::BattlerActor* old = pursuitTarget.Get()) {
        old->OnJoiningEnded.Unsubscribe(this, &ChampionAIInputController::OnPursuitTargetJoined);
        old->OnJoiningFailed.Unsubscribe(this, &ChampionAIInputController::OnPursuitTargetFailed);
    }
    pursuitTarget = target;
    if (target) {
        target->OnJoiningEnded.Subscribe(this, &ChampionAIInputController::OnPursuitTargetJoined);
        target->OnJoiningFailed.Subscribe(this, &ChampionAIInputController::OnPursuitTargetFailed);
    }
}

// Each hit starts the search anew, even during an attack, so the champion may turn to a nearer
// enemy. A pending choice is cancelled too.
void ChampionAIInputController::OnOwnerAttacked() { SetBehavior(EBehaviorType::Attack); }

void ChampionAIInputController::OnJoiningStarted(Actors::BattlerActor* battler) {
    if (!battler) return;
    switch (behaviorType) {
    case EBehaviorType::Pursuit:
        // For the battler already pursued nothing changes, and UpdateInput keeps renewing the
        // order.
        if (pursuitTarget.Get() != battler) {
            SetPursuitTarget(battler);
            HeadFor(battler, distanceToFreeBattler);
        }
        break;
    case EBehaviorType::Patrol:
        // Picks the nearest free battler anew, which need not be this one.
        SetBehavior(EBehaviorType::Pursuit);
        break;
    case EBehaviorType::Attack:
        break;
    }
}

// The target stays set during the delay, so the champion keeps heading for the battler until the
// next choice.
void ChampionAIInputController::OnPursuitTargetJoined() { EndBehavior(); }

void ChampionAIInputController::OnPursuitTargetFailed() {
    Actors::ChampionActor* own = champion.Get();
    Actors::BattlerActor* target = pursuitTarget.Get();
    // Tries the same battler again instead of searching for another.
    if (own && !own->IsDead() && target) HeadFor(target, distanceToFreeBattler);
}

void ChampionAIInputController::OnAttackTargetDeath(int teamIDSource) {
    (void)teamIDSource;
    // This may unsubscribe from the very Death event being raised, so that event has to allow
    // removal from inside a handler.
    GoToNearestEnemy();
}

void ChampionAIInputController::OnChampionDeath(int teamIDSource) {
    (void)teamIDSource;
    if (isPaused) return;
    DropEverything();
    // While set, EndBehavior starts no delayed choice.
    isPaused = true;
}

void ChampionAIInputController::OnChampionRevived() {
    if (!isPaused) return;
    // Death dropped the targets, so the behaviour is started over: a champion that died attacking
    // looks for the nearest enemy again.
    SetBehavior(behaviorType);
    isPaused = false;
}

} // namespace Vorad::AI
