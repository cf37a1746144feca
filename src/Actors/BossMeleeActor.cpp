/*
 * Runs the boss as a small state machine with three states: idle, close combat and throwing. Each
 * frame CheckTarget picks the state from the closest enemy's distance to spawnPoint, then the
 * update of the current state moves, attacks or gives up. Entering one fighting state leaves the
 * other first, so the two flags are not both set. Strikes deal their damage in OnAttackEvent,
 * raised by the animation, while rocks leave from OnShot. Both read the target last stored by
 * SetEnemyTarget and must cope with it being dead or gone.
 */
#include "Actors/BossMeleeActor.h"

#include <glm/gtx/norm.hpp>

#include "Actors/ActorConfig.h"
#include "Actors/ActorInputController.h"
#include "Actors/AnimationEventsInterceptor.h"
#include "Actors/BossMeleeActorParameters.h"
#include "Buffs/AttackSpeedBuff.h"
#include "Bullets/Rocket.h"
#include "Extensions.h"
#include "Platform/Animation/Animator.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BossMeleeActor);

int BossMeleeActor::InAttackHash() {
    // The static local hashes the name once, on the first call, and later calls reuse the id.
    static const int id = Platform::Animator::StringToHash("InAttack");
    return id;
}
int BossMeleeActor::IsAttackingHash() {
    static const int id = Platform::Animator::StringToHash("IsAttacking");
    return id;
}
int BossMeleeActor::AttackSpeedHash() {
    static const int id = Platform::Animator::StringToHash("AttackSpeed");
    return id;
}

BossMeleeActor::BossMeleeActor() = default;
BossMeleeActor::~BossMeleeActor() = default;

void BossMeleeActor::Serialize(Platform::FieldReader& r) {
    BossActor::Serialize(r);
    r("angryRadius", angryRadius)("sightRadius", sightRadius);
    r.Optional("shotSound", shotSound)
        .Optional("firePivot", firePivot)
        .Optional("bulletPrefab", bulletPrefab)
        .Optional("groundHitVFX", groundHitVFX)
        .Optional("attackSpeedCoefficient", attackSpeedCoefficient);
    if (angryRadius < 0) r.FailAt(r.ChildPath("angryRadius"), "a radius cannot be negative");
    if (sightRadius < angryRadius)
        r.FailAt(r.ChildPath("sightRadius"), "must not be below angryRadius, or the boss never throws");
    // The multiplier drops by the coefficient while throwing and divides the interval.
    if (attackSpeedCoefficient < 0 || attackSpeedCoefficient >= 1)
        r.FailAt(r.ChildPath("attackSpeedCoefficient"), "must be at least 0 and below 1");
}

const BossMeleeActorParameters* BossMeleeActor::Parameters() const {
    return config ? dynamic_cast<const BossMeleeActorParameters*>(config->AdditionalParameters()) : nullptr;
}

float BossMeleeActor::DamageRange() const {
    const auto* p = Parameters();
    return p ? p->DamageRange() : 0.0f;
}

float BossMeleeActor::RockDamageRange() const {
    const auto* p = Parameters();
    return p ? p->RockDamageRange() : 0.0f;
}

ActorInputController* BossMeleeActor::Controller() const { return InputController(); }

// ---- Lifecycle ----

void BossMeleeActor::Awake() {
    BossActor::Awake();
    // These checks just log: the boss still runs, with both damage ranges at 0.
    if (config && !Parameters())
        Platform::Log::Error("Boss ", gameObject()->Name(),
                             ": its configuration has no BossMeleeActorParameters; strikes and rocks reach only "
                             "the bodies");
    if (!bulletPrefab.Empty() && !firePivot)
        Platform::Log::Error("Boss ", gameObject()->Name(), " has a bulletPrefab but no firePivot");
    if (auto* events = EventsInterceptor()) {
        events->Subscribe(AttackEventName, this, &BossMeleeActor::OnAttackEvent);
        events->Subscribe(FinishAttackEventName, this, &BossMeleeActor::OnFinishAttackEvent);
    }
    // A boss strikes at once when the first enemy comes close.
    ResetShotCooldown();
    isTargetRotate = false;
}

void BossMeleeActor::Start() {
    BossActor::Start();
    // Every later distance test and walk home uses this point, so moving the boss after Start does
    // not move its guarded ground.
    spawnPoint = transform()->Position();
}

void BossMeleeActor::OnDestroy() {
    // Mirrors the subscriptions made in Awake, so the interceptor keeps no callback to a destroyed
    // boss.
    if (auto* events = EventsInterceptor()) {
        events->Unsubscribe(AttackEventName, this, &BossMeleeActor::OnAttackEvent);
        events->Unsubscribe(FinishAttackEventName, this, &BossMeleeActor::OnFinishAttackEvent);
    }
    BossActor::OnDestroy();
}

// ---- Per frame ----

void BossMeleeActor::CommonUpdateObject(float deltaTime) {
    BossActor::CommonUpdateObject(deltaTime);
    // A dead boss is gone by the end of the frame; it picks no more fights.
    if (isDead) return;
    // The state is chosen before it is updated, so an enemy that has just changed zones is handled
    // in the same frame.
    CheckTarget();
    if (isAngryMode)
        UpdateAngryMode();
    else if (isRangeMode)
        UpdateRangeMode();
    // The test keeps the division away from zero. An animation value of 1.5 with an attack speed
    // of 3 sets the animator to 0.5.
    if (config && AttackSpeed() > 0) SetAnimFloat(AttackSpeedHash(), config->AnimationAttackSpeed() / AttackSpeed());
}

// Body radii widen both zones. With angryRadius 5, sightRadius 12 and radii 1 and 0.5, an enemy at
// 6 from home is smashed, one at 10 gets rocks and one at 13.5 is ignored, as the limits are
// strict. When there is no enemy the state stays as it is, and the update methods drop the lost
// target.
void BossMeleeActor::CheckTarget() {
    Actor* enemy = GetClosestEnemy();
    if (!enemy) return;
    const float d = glm::distance(spawnPoint, enemy->transform()->Position());
    const float r = Radius() + enemy->Radius();
    if (d < angryRadius + r) {
        if (!isAngryMode) {
            EnterAngryMode(enemy);
            UpdateAngryMode();
        }
    } else if (d < sightRadius + r && !isRangeMode) {
        EnterRangeMode(enemy);
    }
}

// ---- Close combat ----

void BossMeleeActor::EnterAngryMode(Actor* target) {
    SetEnemyTarget(target);
    // Has to come before the lines below: LeaveRangeMode clears isTargetRotate and sends the boss
    // home, which would undo them.
    if (isRangeMode) LeaveRangeMode();
    isAngryMode = true;
    isTargetRotate = true;
    if (auto* input = Controller()) input->isAttackMode = true;
}

void BossMeleeActor::UpdateAngryMode() {
    // Cleared on every pass and set again at the end just when somebody is in reach, so each early
    // return leaves the strike animation off.
    SetAnimBool(InAttackHash(), false);
    Actor* target = EnemyTarget();
    if (!target || target->IsDead()) {
        LeaveAngryMode();
        return;
    }
    const glm::vec3 self = transform()->Position();
    const glm::vec3 at = target->transform()->Position();
    const float bodies = Radius() + target->Radius();
    // With an attack range of 2, a multiplier of 1 and bodies adding up to 1.5, the reach is 3.5
    // and the boss heads for a point 3.15 from the target's centre.
    const float reach = (config ? config->AttackRange() : 0.0f) * attackRangeMultiplier + bodies;
    // Stop just inside the reach, on the boss's side of the target.
    const glm::vec3 toBoss = self - at;
    const float length = glm::length(toBoss);
    // Dividing by the length of a near-zero vector would give a useless direction, so a boss
    // standing on its target just aims for the target's position.
    const glm::vec3 approach = length > 1e-5f ? at + toBoss / length * (0.9f * reach) : at;
    auto* input = Controller();
    if (input) input->SetAttackDestination(approach);
    // The leash: nobody is chased beyond the guarded ground.
    if (glm::distance(spawnPoint, at) >= angryRadius + bodies) {
        LeaveAngryMode();
        return;
    }
    // Any enemy in reach is enough to strike, not just the current target.
    GetEnemiesInRange(reach, strikeScratch);
    if (strikeScratch.empty()) return;
    // Replaces the approach point set above, so the boss stands still while it strikes.
    if (input) input->SetAttackDestination(self);
    ResolveShoot();
    SetAnimBool(InAttackHash(), true);
}

// The target itself stays stored; clearing the flags is what ends the fight.
void BossMeleeActor::LeaveAngryMode() {
    isAngryMode = false;
    isTargetRotate = false;
    if (auto* input = Controller()) {
        input->SetDestination(spawnPoint);
        input->isAttackMode = false;
    }
}

// ---- Throwing ----

void BossMeleeActor::EnterRangeMode(Actor* target) {
    SetEnemyTarget(target);
    // Has to run before the flags and destination are set below, because it clears isTargetRotate
    // and orders the walk home.
    if (isAngryMode) LeaveAngryMode();
    // The amount is negative, so it slows the boss: with the default 0.5, a multiplier of 1 falls
    // to 0.5 and the interval between throws doubles.
    auto buff = std::make_shared<Buffs::AttackSpeedBuff>(-attackSpeedCoefficient);
    attackSpeedBuff = buff;
    AddBuff(buff);
    // The handler compares identities, so an older buff that ends late cannot clear the pointer to
    // a newer one. It captures a bare pointer because a shared one would make the buff keep itself
    // alive through its own event.
    Buffs::Buff* raw = buff.get();
    buff->Ended.Subscribe(this, [this, raw] {
        if (attackSpeedBuff.get() == raw) attackSpeedBuff.reset();
    });
    isRangeMode = true;
    isTargetRotate = true;
    // Orders the boss to its own position, which stops any walk home already under way.
    if (auto* input = Controller()) input->SetDestination(transform()->Position());
}

void BossMeleeActor::UpdateRangeMode() {
    // Between throws nothing is decided here, so a target that steps out of sight is noticed once
    // the next throw is due.
    if (isDead || !isEnabled || !IsShotAvailable()) return;
    Actor* target = EnemyTarget();
    // A dead target counts as lost: champions lie dead without being destroyed,
    // and a boss aiming at one would otherwise stand there throwing nothing.
    if (target && !target->IsDead() &&
        glm::distance(spawnPoint, target->transform()->Position()) < sightRadius + Radius() + target->Radius()) {
        ResolveShoot();
        SetAnimTrigger(IsAttackingHash());
    } else {
        // Only left when a throw would be possible: the slowed interval has run out.
        LeaveRangeMode();
    }
}

void BossMeleeActor::LeaveRangeMode() {
    if (attackSpeedBuff) {
        // Its Ended clears attackSpeedBuff; hold a share while it runs.
        std::shared_ptr<Buffs::Buff> buff = attackSpeedBuff;
        buff->Stop();
        // Leaves the pointer empty even if Stop has not raised Ended by now.
        attackSpeedBuff.reset();
    }
    isRangeMode = false;
    isTargetRotate = false;
    // EnterAngryMode also passes through here, but UpdateAngryMode replaces this destination as
    // soon as it runs.
    if (auto* input = Controller()) input->SetDestination(spawnPoint);
}

void BossMeleeActor::OnShot() {
    // A subscriber to Shot may destroy the boss, so the Ref is tested before any member is touched
    // again.
    Platform::Ref<Actor> self(this);
    Shot.Raise();
    if (!self) return;
    Actor* target = EnemyTarget();
    // Shots resolved in close combat end here: those hurt through the animation's attack event
    // instead of a rock.
    if (!isRangeMode || !target || target->IsDead()) return;
    // The height is dropped so that the rock starts level. If the boss faced straight up or down
    // nothing would remain to normalize, and the identity rotation is used.
    const glm::vec3 forward = Extensions::XZ(transform()->Forward());
    const glm::quat rotation = glm::length2(forward) > 1e-10f
                                   ? glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0))
                                   : glm::quat(1, 0, 0, 0);
    Platform::Transform* pivot = firePivot.Get();
    // Without a firePivot the rock starts from the boss's own position, so the mistake logged in
    // Awake does not stop the throw.
    CreateBullet(bulletPrefab, pivot ? pivot->Position() : transform()->Position(), rotation);
    shotSound.Play(transform());
    ResetAnimTrigger(IsAttackingHash());
}

Bullets::Bullet* BossMeleeActor::CreateBullet(const Platform::AssetPath& prefab, const glm::vec3& position,
                                              const glm::quat& rotation) {
    Bullets::Bullet* bullet = BossActor::CreateBullet(prefab, position, rotation);
    if (!bullet) return nullptr;
    // Set before the rocket check, so a bullet of another type still gets the range, though it
    // gets no end point.
    bullet->Range = RockDamageRange();
    auto* rock = dynamic_cast<Bullets::Rocket*>(bullet);
    if (!rock) {
        Platform::Log::Error("Boss ", gameObject()->Name(), ": '", prefab.path, "' is not a rocket");
        return bullet;
    }
    // Aimed where the target stands now; it may walk out of the blast.
    if (Actor* target = EnemyTarget()) rock->SetEndPoint(target->transform()->Position());
    return bullet;
}

// ---- The strike ----

void BossMeleeActor::OnAttackEvent() {
    // Sounds even when the target has died since the swing began; the damage and the ground effect
    // are then left out.
    shotSound.Play(transform());
    Actor* target = EnemyTarget();
    if (!target || target->IsDead()) return;
    bool critical = false;
    // Rolled once per strike, so all enemies hit take the same damage and share the critical
    // result.
    const float damage = GetDamage(critical);
    // The current target's radius counts for everyone: a damage range of 1 with radii 1 and 0.5
    // searches 2.5 around the boss.
    GetEnemiesInRange(DamageRange() + Radius() + target->Radius(), strikeScratch);
    // Damage may kill and spawn things; hold references, not bare pointers.
    strikeTargets.assign(strikeScratch.begin(), strikeScratch.end());
    Platform::Ref<Actor> self(this);
    for (auto& ref : strikeTargets) {
        // An enemy destroyed by an earlier hit of the same strike yields null and is skipped.
        if (Actor* enemy = ref.Get()) enemy->DealDamage(damage, teamID, critical);
        // The list being walked is a member of the boss, so if the damage led to the boss's own
        // destruction the loop must end before it reads the next entry.
        if (!self) return;
    }
    // Drops the references but keeps the memory for the next strike.
    strikeTargets.clear();
    Platform::Transform* body = BodyPivot();
    // The body pivot may face another way than the root, so its direction is preferred when there
    // is one.
    const glm::vec3 forward = (body ? body : transform())->Forward();
    groundHitVFX.Play(transform()->Position() + GroundHitForwardOffset * forward);
}

} // namespace Vorad::Actors
