/*
 * Adds close combat to a battler or a champion. Each update either looks for an enemy near enough
 * to provoke the unit or, in battle mode, chases the target and starts swings. Damage is not dealt
 * there but in OnAttackEvent, when the attack animation reports the blow, so the distance is
 * measured a second time. Battle mode, the target, the animator flags and the controller's attack
 * mode change together through EnterBattleMode and LeaveBattleMode.
 */
#include "Actors/MeleeAttackActor.h"

#include <vector>

#include <glm/glm.hpp>

#include "Actors/ActorConfig.h"
#include "Actors/ActorIndex.h"
#include "Actors/ActorInputController.h"
#include "Actors/AnimationEventsInterceptor.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Platform/Animation/Animator.h"
#include "Platform/FieldReader.h"
#include "Platform/Transform.h"

namespace Vorad::Actors {

namespace {
int IsAngryHash() {
    // Hashed once on first use and then shared by all units.
    static const int id = Platform::Animator::StringToHash("IsAngry");
    return id;
}
int InAttackHash() {
    static const int id = Platform::Animator::StringToHash("InAttack");
    return id;
}
int AttackSpeedHash() {
    static const int id = Platform::Animator::StringToHash("AttackSpeed");
    return id;
}
float Distance(const Actor* a, const Actor* b) {
    return glm::distance(a->transform()->Position(), b->transform()->Position());
}
} // namespace

template <class TBase>
void MeleeAttackActor<TBase>::Serialize(Platform::FieldReader& r) {
    TBase::Serialize(r);
    r.Optional("angryRadius", angryRadius).Optional("shotSound", shotSound);
    if (angryRadius < 0) r.FailAt(r.ChildPath("angryRadius"), "a radius cannot be negative");
}

template <class TBase>
void MeleeAttackActor<TBase>::Awake() {
    TBase::Awake();
    // Without an interceptor no blow is ever reported, so the unit would swing but deal no damage.
    if (auto* events = this->EventsInterceptor()) {
        events->Subscribe(Actor::AttackEventName, this, &MeleeAttackActor::OnAttackEvent);
        events->Subscribe(Actor::FinishAttackEventName, this, &MeleeAttackActor::OnFinishAttackEvent);
    }
    // The first strike may land at once; the body faces where it walks while calm.
    this->ResetShotCooldown();
    this->isTargetRotate = false;
}

template <class TBase>
void MeleeAttackActor<TBase>::OnDestroy() {
    if (auto* events = this->EventsInterceptor()) {
        events->Unsubscribe(Actor::AttackEventName, this, &MeleeAttackActor::OnAttackEvent);
        events->Unsubscribe(Actor::FinishAttackEventName, this, &MeleeAttackActor::OnFinishAttackEvent);
    }
    TBase::OnDestroy();
}

template <class TBase>
void MeleeAttackActor<TBase>::CommonUpdateObject(float deltaTime) {
    TBase::CommonUpdateObject(deltaTime);
    // Team 0 takes no part in fights: it is neither provoked nor counted as an enemy below.
    if (this->teamID == 0) return;
    if (this->IsDead()) {
        // A body lying on the field does not fight on.
        if (isBattleMode) LeaveBattleMode();
        return;
    }
    if (isBattleMode)
        UpdateBattleMode();
    else
        CheckProvocation();
    // The swing speeds up as the attack interval shrinks.
    const float interval = this->AttackSpeed();
    // An animation speed of 1.2 over an interval of 0.6 plays the swing at 2. The test above keeps
    // a zero interval out of the division.
    if (this->config && interval > 0)
        this->SetAnimFloat(AttackSpeedHash(), this->config->AnimationAttackSpeed() / interval);
}

template <class TBase>
void MeleeAttackActor<TBase>::CheckProvocation() {
    if (!CanBeProvoked()) return;
    // Only an enemy within the angry radius matters, so the search stops there.
    auto& index = ActorIndex::Instance();
    const int team = this->TeamID();
    // The enemy's radius is not known yet, so the search allows for the largest one. With angry
    // radius 5, own radius 0.5 and largest 2 it reaches 7.5, but an enemy of radius 0.5 must then
    // be closer than 6.
    Actor* enemy = index.Closest(
        this->transform()->Position(),
        [team](const Actor* a) { return !a->IsDead() && a->TeamID() != team && a->TeamID() != 0; },
        angryRadius + this->Radius() + index.MaxRadius(), ActorIndex::EnemiesOf(team));
    if (!enemy) return;
    if (Distance(this, enemy) < angryRadius + this->Radius() + enemy->Radius()) {
        EnterBattleMode(enemy);
        // Acts in the same update, so the chase starts without a lost frame.
        UpdateBattleMode();
    }
}

template <class TBase>
void MeleeAttackActor<TBase>::EnterBattleMode(Actor* target) {
    this->SetEnemyTarget(target);
    isBattleMode = true;
    this->SetAnimBool(IsAngryHash(), true);
    this->isTargetRotate = true;
    if (auto* controller = this->InputController()) controller->isAttackMode = true;
}

template <class TBase>
void MeleeAttackActor<TBase>::LeaveBattleMode() {
    isBattleMode = false;
    this->SetAnimBool(IsAngryHash(), false);
    this->SetAnimBool(InAttackHash(), false);
    this->isTargetRotate = false;
    // Called last, so an override finds the unit already calm and can settle the controller.
    OnBattleModeLeft();
}

template <class TBase>
void MeleeAttackActor<TBase>::UpdateBattleMode() {
    // Cleared on every update and set again only at the very end, so each early return leaves the
    // swing off.
    this->SetAnimBool(InAttackHash(), false);
    Actor* target = this->EnemyTarget();
    // A target may change sides while it is being fought, so its team is checked along with its
    // life.
    if (!target || target->IsGone() || target->TeamID() == this->teamID || target->IsDead()) {
        LeaveBattleMode();
        return;
    }
    const glm::vec3 own = this->transform()->Position();
    const glm::vec3 targetPosition = target->transform()->Position();
    const float reach = this->AttackRange() + this->Radius() + target->Radius();

    // Walk up to a point just inside reach on the line towards the target.
    auto* controller = this->InputController();
    glm::vec3 away = own - targetPosition;
    const float length = glm::length(away);
    // Two units on the same spot have no direction between them; the zero vector avoids a division
    // by zero and makes the target's position the goal.
    away = length > 1e-5f ? away / length : glm::vec3(0.0f);
    // With a reach of 2, a unit at 0 and a target at 10 the goal is 10 - 1.8 = 8.2, short of the
    // limit so that the length < reach test can pass.
    if (controller) controller->SetAttackDestination(targetPosition + away * (0.9f * reach));

    const Actor* anchor = LeashAnchor();
    // The leash runs from the anchor to the target, not from this unit, so the anchor decides how
    // far a chase may go.
    if (!anchor || Distance(anchor, target) >= angryRadius + this->Radius() + target->Radius()) {
        LeaveBattleMode();
        return;
    }

    bool strike = false;
    if (IsAreaAttack()) {
        // An area attack swings at anyone in reach, even while its own target is still too far
        // away.
        this->GetEnemiesInRange(reach, this->queryScratch);
        strike = !this->queryScratch.empty();
    } else {
        strike = length < reach;
    }
    // A paralysed unit keeps its target but does not swing.
    if (!strike || !this->IsEnabled()) return;
    // Replaces the goal set above, so the unit stands still while it swings.
    if (controller) controller->SetAttackDestination(own);
    if (this->IsShotAvailable()) this->ResolveShoot();
    this->SetAnimBool(InAttackHash(), true);
}

template <class TBase>
void MeleeAttackActor<TBase>::OnAttackEvent() {
    shotSound.Play(this->transform());
    Actor* target = this->EnemyTarget();
    // The target may have gone or the unit died since the swing began; the sound has played by
    // then either way.
    if (!target || this->IsDead() || this->IsGone()) return;
    // Uses DamageRange, not the AttackRange that started the swing, so a target that has stepped
    // away in the meantime can be missed.
    const float strikeDistance = DamageRange() + this->Radius() + target->Radius();
    bool critical = false;
    const float damage = this->GetDamage(critical);
    const int team = this->teamID;
    if (!IsAreaAttack()) {
        if (Distance(this, target) < strikeDistance) target->DealDamage(damage, team, critical);
        return;
    }
    // Damage handlers may run queries of their own, so the victims are copied.
    this->GetEnemiesInRange(strikeDistance, this->queryScratch);
    // Held as references that can go empty, since one hit may remove a later victim.
    std::vector<Platform::Ref<Actor>> victims(this->queryScratch.begin(), this->queryScratch.end());
    for (auto& victim : victims)
        if (Actor* a = victim.Get()) a->DealDamage(damage, team, critical);
}

// The method bodies live in this file, so each base class in use needs its own instantiation here
// or linking fails.
template class MeleeAttackActor<BattlerActor>;
template class MeleeAttackActor<ChampionActor>;

} // namespace Vorad::Actors
