/*
 * Picks a target each update, starts an attack when one is available, and releases the bullet in
 * OnShot. TryFire hands the attack to the base class and sets the animation trigger; OnShot spawns
 * the bullet along the ground direction to the target, then clears the trigger.
 */
#include "Actors/RangeAttackActor.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Bullets/Projectile.h"
#include "Extensions.h"
#include "Platform/Animation/Animator.h"
#include "Platform/FieldReader.h"
#include "Platform/Transform.h"

namespace Vorad::Actors {

namespace {
int IsAttackingHash() {
    static const int id = Platform::Animator::StringToHash("IsAttacking");
    return id;
}
} // namespace

template <class TBase>
void RangeAttackActor<TBase>::Serialize(Platform::FieldReader& r) {
    TBase::Serialize(r);
    r.Optional("firePivot", firePivot).Optional("bulletPrefab", bulletPrefab).Optional("shotSound", shotSound);
}

template <class TBase>
void RangeAttackActor<TBase>::CommonUpdateObject(float deltaTime) {
    TBase::CommonUpdateObject(deltaTime);
    PickTarget();
    TryFire();
}

template <class TBase>
void RangeAttackActor<TBase>::PickTarget() {
    // While paralysed or held back the old target stays.
    if (!this->IsEnabled() || !IsAttackEnabled()) return;
    // A dead unit drops its target; a living one with no enemy in sight gets whatever the search
    // returns, so the old target is not kept.
    this->SetEnemyTarget(this->IsDead() ? nullptr : this->GetClosestEnemyInSight());
}

template <class TBase>
void RangeAttackActor<TBase>::TryFire() {
    if (this->IsDead() || !this->IsEnabled() || !this->isShotAvailable || !this->EnemyTarget()) return;
    this->ResolveShoot();
    this->SetAnimTrigger(IsAttackingHash());
}

template <class TBase>
void RangeAttackActor<TBase>::OnShot() {
    TBase::OnShot();
    // The base handler may leave the unit gone; nothing below may run then.
    if (this->IsGone()) return;
    Platform::Transform* root = this->transform();
    const glm::vec3 origin = firePivot ? firePivot->Position() : root->Position();
    // The body is what aims (the root faces the walking direction); a shot
    // released while the body is still turning goes straight at the target.
    Actor* target = this->EnemyTarget();
    Platform::Transform* body = this->BodyPivot();
    glm::vec3 forward = Extensions::XZ(body ? body->Forward() : root->Forward());
    if (target) {
        const glm::vec3 toTarget = Extensions::XZ(target->transform()->Position() - root->Position());
        // A target standing on the same ground point gives no direction, so the body's facing
        // stays in use.
        if (glm::length(toTarget) > 1e-5f) forward = toTarget;
    }
    // Normalizing a near-zero vector would give NaN, hence the fixed +Z fallback. An offset of (3,
    // 0, 4) becomes (0.6, 0, 0.8).
    forward = glm::length(forward) < 1e-5f ? glm::vec3(0, 0, 1) : glm::normalize(forward);
    const glm::quat rotation = glm::quatLookAtLH(forward, glm::vec3(0, 1, 0));
    Platform::Ref<Actor> self(this);
    Bullets::Bullet* bullet = this->CreateBullet(bulletPrefab, origin, rotation);
    // Creating the bullet can end this actor's life. The weak reference shows it, and the members
    // used below must not be touched after that.
    if (!self) return;
    if (auto* projectile = dynamic_cast<Bullets::Projectile*>(bullet)) {
        projectile->SetDirection(forward);
        projectile->SetTarget(target);
    }
    shotSound.Play(root);
    this->ResetAnimTrigger(IsAttackingHash());
}

// The template bodies live in this source file, so each base kind needs its instantiation here or
// its users fail to link.
template class RangeAttackActor<BattlerActor>;
template class RangeAttackActor<ChampionActor>;

} // namespace Vorad::Actors
