/*
 * Carries a unit through its life. Awake takes the statistics and joins the shared lists, SetTeam
 * sets up health and attack, the update step counts the shot cooldown and turns the body, and
 * DealDamage can lead through Die to Destroy. Hooks and events along that path may destroy the
 * unit, so the code holds a weak Ref to itself and stops once that is empty. Searches by distance
 * go through ActorIndex, which is marked dirty when a unit comes, goes or changes team. Team 0 is
 * neutral: it is neither hunted nor hurt.
 */
#include "Actors/Actor.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include <glm/gtx/norm.hpp>

#include "Actors/ActorConfig.h"
#include "Actors/ActorIndex.h"
#include "Actors/ActorInputController.h"
#include "Actors/AnimationEventsInterceptor.h"
#include "Actors/ChampionActor.h"
#include "Actors/Players/PlayerActor.h"
#include "Buffs/Buff.h"
#include "Bullets/Bullet.h"
#include "Constants.h"
#include "EventBus.h"
#include "Extensions.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "NavMeshAgentsController.h"
#include "ObjectPool.h"
#include "Platform/Animation/Animator.h"
#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Log.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Physics/Physics.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Random.h"
#include "Platform/Rendering/MaterialSlots.h"
#include "Platform/Rendering/TrailRenderer.h"
#include "Platform/Scene.h"
#include "Platform/Template.h"
#include "Platform/TemplateBuilder.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "UI/FloatingText.h"
#include "UI/FloatingTextPool.h"
#include "UI/HealthBar.h"
#include "UI/OverlayPosition.h"
#include "UI/UIController.h"
#include "UpdateSystem.h"

namespace Vorad::Actors {

namespace {
// Update counts the cooldown and turns the root, LateUpdate turns the body. Adding and removing
// use this same set.
constexpr UpdateLayer kLayers = UpdateLayer::Update | UpdateLayer::LateUpdate;

// Turns +Z onto forward, which must have unit length and must not point straight up or down, where
// its cross product with the up axis vanishes.
glm::quat LookRotation(const glm::vec3& forward) { return glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)); }

// glm's quaternion product term by term, in its order, so that it stays inline
// on the per-frame path (the library's own is left out of line).
[[gnu::always_inline]] inline glm::quat Compose(const glm::quat& p, const glm::quat& q) {
    return glm::quat(p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
                     p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z, p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x);
}

// Bytewise equality of a padding-free key, in word-sized steps the compiler
// lays out inline rather than a library call.
template <class T>
bool SameBytes(const T& a, const T& b) {
    // A multiple of four leaves either nothing or exactly one 4-byte step after the 8-byte ones: a
    // 68-byte key takes eight steps of 8 and one of 4.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    uint64_t diff = 0;
    size_t i = 0;
    for (; i + 8 <= sizeof(T); i += 8) {
        uint64_t u, v;
        std::memcpy(&u, x + i, 8);
        std::memcpy(&v, y + i, 8);
        diff |= u ^ v;
    }
    if (i < sizeof(T)) {
        uint32_t u, v;
        std::memcpy(&u, x + i, 4);
        std::memcpy(&v, y + i, 4);
        diff |= u ^ v;
    }
    // Compared as bits, so 0.0 and -0.0 count as different. For the cached turns below that costs
    // one more calculation, never a wrong hit.
    return diff == 0;
}

// A unit template must build and carry an actor with statistics at its root.
void CheckActorTemplate(const std::string& name) {
    (void)Platform::Assets::LoadTemplate(name);
    Platform::Scene trial("(validation)");
    Platform::GameObject* object =
        Platform::TemplateBuilder::BuildTemplate(*Platform::Assets::Json(name), name, nullptr, &trial);
    auto* actor = object->GetComponent<Actor>();
    // Read before Discard, since configRef goes with the object; after it the actor pointer serves
    // only as a null test.
    const bool hasStatistics = actor && !actor->configRef.Empty();
    Platform::Lifecycle::Discard(object);
    if (!actor) throw Platform::AssetError(Platform::Assets::Label(name), "", "the root has no actor component");
    if (!hasStatistics) throw Platform::AssetError(Platform::Assets::Label(name), "", "the actor names no 'config'");
}

PLATFORM_ASSET_CHECK("Actors/", &CheckActorTemplate);

} // namespace

// This and the five functions after it hash their name on the first call and keep the id, so the
// per-frame setters need no string work.
int Actor::MovementSpeedHash() {
    static const int id = Platform::Animator::StringToHash("MovementSpeed");
    return id;
}
int Actor::ForwardDirectionHash() {
    static const int id = Platform::Animator::StringToHash("ForwardDirection");
    return id;
}
int Actor::SideDirectionHash() {
    static const int id = Platform::Animator::StringToHash("SideDirection");
    return id;
}
int Actor::DamageHash() {
    static const int id = Platform::Animator::StringToHash("Damage");
    return id;
}
int Actor::ReviveHash() {
    static const int id = Platform::Animator::StringToHash("Revive");
    return id;
}
int Actor::DeathHash() {
    static const int id = Platform::Animator::StringToHash("Death");
    return id;
}

Actor::Actor() = default;
Actor::~Actor() = default;

void Actor::Serialize(Platform::FieldReader& r) {
    // Read without Optional, unlike the fields after it. CheckActorTemplate also turns down a
    // template whose config is empty, as Awake takes the statistics from here.
    r("config", configRef);
    r.Optional("healthBarOffset", healthBarOffset)
        .Optional("destroySound", destroySound)
        .Optional("deathSound", deathSound)
        .Optional("destroyVfx", destroyVfx)
        .Optional("deathVfx", deathVfx)
        .Optional("enemyDestroyVfx", enemyDestroyVfx)
        .Optional("criticalDamageVFX", criticalDamageVFX)
        .Optional("navMeshAgent", navMeshAgent)
        .Optional("animationController", animationController)
        .Optional("inputController", inputController)
        .Optional("bodyPivot", bodyPivot)
        .Optional("animationEventsInterceptor", animationEventsInterceptor)
        .Optional("fireOnTrigger", fireOnTrigger)
        .Optional("attackRangeType", attackRangeType);
}

// ---- Properties ----

float Actor::AttackRange() const { return config ? config->AttackRange() * attackRangeMultiplier : 0.0f; }

// How fast the agent is moving right now, 0 without one. MovementSpeed() is the limit it is given
// instead.
float Actor::CurrentMovementSpeed() const {
    auto* agent = navMeshAgent.Get();
    return agent ? glm::length(agent->Velocity()) : 0.0f;
}

Actor* Actor::EnemyTarget() const { return enemyTarget.Get(); }
Platform::NavMeshAgent* Actor::NavMeshAgent() const { return navMeshAgent.Get(); }
float Actor::Radius() const {
    auto* agent = navMeshAgent.Get();
    return agent ? agent->radius : 0.0f;
}
ActorInputController* Actor::InputController() const { return inputController.Get(); }
float Actor::ExperienceReward() const { return config ? static_cast<float>(config->ExperienceReward()) : 0.0f; }
bool Actor::IsGone() const { return destroyed || IsDestroying() || !gameObject(); }
Platform::Transform* Actor::BodyPivot() const { return bodyPivot.Get(); }
float Actor::MovementSpeed() const { return config ? config->MovementSpeed() * movementSpeedMultiplier : 0.0f; }
Platform::Animator* Actor::AnimationController() const { return animationController.Get(); }
AnimationEventsInterceptor* Actor::EventsInterceptor() const { return animationEventsInterceptor.Get(); }
UI::HealthBar* Actor::HealthBarInstance() const { return healthBar.Get(); }
void Actor::SetEnemyTarget(Actor* target) { enemyTarget = target; }

void Actor::SetAnimFloat(int id, float value) const {
    if (auto* a = animationController.Get()) a->SetFloat(id, value);
}
void Actor::SetAnimBool(int id, bool value) const {
    if (auto* a = animationController.Get()) a->SetBool(id, value);
}
void Actor::SetAnimTrigger(int id) const {
    if (auto* a = animationController.Get()) a->SetTrigger(id);
}
void Actor::ResetAnimTrigger(int id) const {
    if (auto* a = animationController.Get()) a->ResetTrigger(id);
}

// ---- Lifecycle ----

void Actor::Awake() {
    // Code-built units may have set their statistics already.
    if (!configRef.Empty()) config = configRef.Get();
    // From here on the unit turns up in the searches, before it has a team of its own from
    // SetTeam.
    ObjectPool<Actor>::Add(this);
    ActorIndex::MarkDirty();
    // The index learns of moves through watched transforms, parents included.
    for (Platform::Transform* t = transform(); t; t = t->Parent()) t->SetPositionWatched(true);

    if (auto* agent = navMeshAgent.Get()) {
        NavMeshAgentsController::Instance()->Register(this);
        // RotateRoot turns the root itself; the agent turning it too would work against that.
        agent->updateRotation = false;
        agent->acceleration = 25;
        // Slowing effects are subtracted from the multiplier and can take it below zero, hence the
        // floor.
        agent->speed = std::max(MovementSpeed(), 0.0f);
    }
    // Gathered once, so that SetPosition can silence the trails during a jump.
    std::vector<Platform::TrailRenderer*> trails;
    gameObject()->GetComponentsInChildren(trails, true);
    for (auto* t : trails) trailRenderers.emplace_back(t);
}

void Actor::Start() {
    if (auto* pivot = bodyPivot.Get()) {
        // Only x is kept, so the pivot is taken to be scaled evenly: one authored at 1.2 shrinks
        // to 0 and grows back to 1.2 on all axes. It has to be read before the scale is zeroed.
        appearanceScale = pivot->LocalScale().x;
        pivot->SetLocalScale(glm::vec3(0.0f));
        Platform::Tweens::Scale(pivot, appearanceScale, AppearanceDuration).SetEase(Platform::Ease::OutBack);
    } else {
        Platform::Log::Error("Body pivot for ", gameObject()->Name(), " is not assigned");
    }
    EventBus::EnemySpawnedByScenarioDeath.Subscribe(this, &Actor::OnEnemySpawnedByScenarioDeath);
}

void Actor::OnEnable() {
    UpdateSystem::AddToUpdate(this, kLayers);
    registered = true;
}

void Actor::OnDisable() {
    // The flag pairs each removal with an earlier OnEnable.
    if (registered) UpdateSystem::RemoveFromUpdate(this, kLayers);
    registered = false;
}

void Actor::OnDestroy() {
    // Set first, so that DealDamage or Destroy called while the buffs below are ending returns at
    // once.
    destroyed = true;
    if (auto* bar = healthBar.Get()) Platform::Destroy(bar->gameObject());
    // Cleared before the buffs end: one that changes health on its way out then finds no bar to
    // update.
    healthBar = nullptr;
    RemoveAllBuffs();
    ObjectPool<Actor>::Remove(this);
    ActorIndex::MarkDirty();
    EventBus::EnemySpawnedByScenarioDeath.Unsubscribe(this, &Actor::OnEnemySpawnedByScenarioDeath);
}

void Actor::OnEnemySpawnedByScenarioDeath(Actor* actor, int killerTeam) {
    // Each unit of the killer's team celebrates a fallen champion at its own place. With
    // killerTeam 3, units of team 3 go on and others stop here; a kill by team 0 is celebrated by
    // nobody.
    if (killerTeam == 0 || killerTeam != teamID) return;
    if (!actor || !actor->AsChampion()) return;
    enemyDestroyVfx.Play(transform()->Position());
}

void Actor::UpdateObject(UpdateLayer layer, float deltaTime) {
    if (layer == UpdateLayer::LateUpdate)
        LateUpdateObject(deltaTime);
    else if (layer == UpdateLayer::Update) {
        TickShotCooldown(deltaTime);
        CommonUpdateObject(deltaTime);
    }
}

// ---- Team and statistics ----

void Actor::SetTeam(int value) {
    teamID = value;
    // The index keeps where each team stands, and a champion leads its team.
    ActorIndex::MarkDirty();
    ChampionsChanged();
    InitializeHealth();
    InitializeAttack();
}

void Actor::InitializeHealth() {
    // First call only: a unit that changes team with 40 of 100 health still has 40 of 100
    // afterwards.
    if (!isHealthInitialized) {
        initialMaxHealth = CalculateInitialMaxHealth();
        initialArmor = CalculateInitialArmor();
        maxHealth = currentHealth = initialMaxHealth;
    }
    // Always anew: a team change gives a bar in the new team's style.
    CreateHealthBar();
    isHealthInitialized = true;
}

void Actor::InitializeAttack() {
    // Once only: a second pass would subscribe to the attack event again and draw a new cooldown
    // at each team change.
    if (isAttackInitialized) return;
    initialDamage = CalculateInitialDamage();
    initialAttackSpeed = CalculateInitialAttackSpeed();
    // Staggered so that units do not strike in lock-step.
    StartShotAvailability(Platform::Random::Range(0.5f * AttackSpeed(), AttackSpeed()));
    if (fireOnTrigger)
        if (auto* events = animationEventsInterceptor.Get())
            events->Subscribe(AttackEventName, this, &Actor::OnAttackEventFired);
    isAttackInitialized = true;
    DamageChanged();
}

// ---- Attack cycle ----

void Actor::StartShotAvailability(float duration) {
    // One pending cooldown at a time: a newer one replaces it. Counted down in
    // the update step rather than by a routine, so striking every frame
    // allocates nothing and a cooldown survives the object being switched off.
    shotCooldownRemaining = std::max(duration, 0.0f);
    shotCooldownPending = true;
}

void Actor::TickShotCooldown(float deltaTime) {
    if (!shotCooldownPending) return;
    shotCooldownRemaining -= deltaTime;
    // AttackSpeed() is used as a waiting time, not a rate: a larger value means fewer shots. Any
    // overshoot is dropped: with 0.05 left and a step of 0.1 the shot is ready now, and the next
    // wait starts at its full length.
    if (shotCooldownRemaining > 0) return;
    shotCooldownPending = false;
    isShotAvailable = true;
}

// Spends the available shot. Without fireOnTrigger it goes off here; otherwise canShot arms it,
// and OnAttackEventFired lets it go when the animation reaches its event, starting the cooldown
// only then.
void Actor::ResolveShoot() {
    isShotAvailable = false;
    if (!fireOnTrigger) {
        // Started before OnShot, so that a Shot listener calling ResetShotCooldown has the last
        // word.
        StartShotAvailability(AttackSpeed());
        OnShot();
    } else {
        canShot = true;
    }
}

void Actor::OnAttackEventFired() {
    // An event with no armed shot is ignored, so a clip that sends two events for one ResolveShoot
    // gives one shot.
    if (!canShot) return;
    StartShotAvailability(AttackSpeed());
    OnShot();
    canShot = false;
}

void Actor::ResetShotCooldown() {
    isShotAvailable = true;
    // Left pending, the old countdown could make a shot available again between ResolveShoot and
    // its animation event.
    shotCooldownPending = false;
}

void Actor::RestartShot() {
    isShotAvailable = false;
    // The same half to full wait as the first shot in InitializeAttack: at an AttackSpeed() of 2,
    // something from 1 to 2.
    StartShotAvailability(Platform::Random::Range(0.5f * AttackSpeed(), AttackSpeed()));
}

void Actor::OnShot() { Shot.Raise(); }

// Rolls anew on each call and may play the critical effect, so call it once per hit and not merely
// to read the damage. An initial damage of 10 with a multiplier of 1.5 gives 15, and a critical
// multiplier of 2 makes that 30.
float Actor::GetDamage(bool& isCritical) {
    const float r = Platform::Random::Value();
    const float base = initialDamage * damageMultiplier;
    // Without a config nothing is critical, which also keeps the config access in the last line
    // valid.
    isCritical = config && r < config->ChanceOfCriticalDamage();
    if (!isCritical) return base;
    if (criticalDamageVFX.IsValid()) criticalDamageVFX.Play(transform()->Position(), glm::quat(1, 0, 0, 0));
    return base * config->CriticalDamageMultiplier();
}

Bullets::Bullet* Actor::CreateBullet(const Platform::AssetPath& bulletPrefab, const glm::vec3& position,
                                     const glm::quat& rotation) {
    if (bulletPrefab.Empty()) return nullptr;
    Platform::GameObject* object = Platform::Instantiate(bulletPrefab.path, position, rotation);
    auto* bullet = object ? object->GetComponent<Bullets::Bullet>() : nullptr;
    if (!bullet) {
        // The object was already placed in the scene, so a template without a bullet must not
        // leave it there.
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("'", bulletPrefab.path, "' has no bullet");
        return nullptr;
    }
    bool critical = false;
    // Fixed at creation: a damage bonus gained or lost while the bullet flies does not change it.
    bullet->Damage = GetDamage(critical);
    bullet->TeamID = teamID;
    bullet->IsCriticalDamage = critical;
    // The shooter may be gone by the time its bullet kills.
    Platform::Ref<Actor> self(this);
    bullet->EnemyDestroyed.Subscribe(bullet, [self] {
        if (Actor* a = self.Get()) EventBus::EnemyDeathByActor.Raise(a);
    });
    // Raised last, so listeners find damage, team and the critical mark filled in.
    BulletCreated.Raise(bullet);
    return bullet;
}

// ---- Target queries ----

bool Actor::IsEnemy(const Actor* other) const {
    // Not symmetric for team 0: a neutral unit is nobody's enemy, yet it counts the living units
    // of other teams as its own enemies. A dead unit has none.
    return other && other != this && !isDead && !other->isDead && other->teamID != teamID && other->teamID != 0;
}

// Walks the whole list without a range limit and, unlike GetEnemiesInRange, includes hidden units.
void Actor::GetEnemies(std::vector<Actor*>& out) const {
    out.clear();
    for (Actor* a : ObjectPool<Actor>::GetList())
        if (!a->isDead && a->teamID != teamID && a->teamID != 0) out.push_back(a);
}

std::vector<Actor*> Actor::GetEnemiesInRange() const { return GetEnemiesInRange(AttackRange()); }

std::vector<Actor*> Actor::GetEnemiesInRange(float distance) const {
    std::vector<Actor*> out;
    GetEnemiesInRange(distance, out);
    return out;
}

void Actor::GetEnemiesInRange(float distance, std::vector<Actor*>& out) const {
    const int team = teamID;
    // The predicate states the full rule by itself; the last argument tells the index which teams
    // are wanted.
    ActorIndex::Instance().InRange(
        transform()->Position(), distance,
        [team](const Actor* a) { return !a->isDead && a->teamID != team && a->teamID != 0 && !a->isHide; }, out,
        ActorIndex::EnemiesOf(team));
}

// Has neither a range limit nor a test for isHide, so the answer may be a hidden unit that
// GetEnemiesInRange leaves out.
Actor* Actor::GetClosestEnemy() const {
    const int team = teamID;
    return ActorIndex::Instance().Closest(
        transform()->Position(), [team](const Actor* a) { return !a->isDead && a->teamID != team && a->teamID != 0; },
        std::numeric_limits<float>::infinity(), ActorIndex::EnemiesOf(team));
}

std::vector<Actor*> Actor::GetAllies() const {
    std::vector<Actor*> out;
    GetAllies(out);
    return out;
}

void Actor::GetAllies(std::vector<Actor*>& out) const {
    out.clear();
    for (Actor* a : ObjectPool<Actor>::GetList())
        if (a != this && !a->isDead && a->teamID == teamID) out.push_back(a);
}

std::vector<Actor*> Actor::GetAlliesInRange(float distance) const {
    std::vector<Actor*> out;
    GetAlliesInRange(distance, out);
    return out;
}

void Actor::GetAlliesInRange(float distance, std::vector<Actor*>& out) const {
    const int team = teamID;
    const Actor* self = this;
    ActorIndex::Instance().InRange(
        transform()->Position(), distance,
        [team, self](const Actor* a) { return a != self && !a->isDead && a->teamID == team; }, out,
        ActorIndex::TeamBit(team));
}

bool Actor::IsActorInRange(const Actor* actor, float distance) const {
    // A straight distance with height included, and strictly less: an actor exactly at the limit
    // is out of range.
    return actor && glm::distance(transform()->Position(), actor->transform()->Position()) < distance;
}

bool Actor::IsActorInSight(const Actor* actor) const {
    // The range is tested first, so no ray is cast for actors that are too far away.
    if (!actor || !IsActorInRange(actor)) return false;
    const glm::vec3 from = transform()->Position();
    // The ray runs level at a fixed world height, whatever the height of the two units.
    const glm::vec3 origin(from.x, WallDetectionYOffset, from.z);
    // From (0, 2, 0) to (3, 1, 4) this gives (3, 0, 4): length 5 and direction (0.6, 0, 0.8). The
    // ray stops at that length, so a wall behind the target does not count.
    glm::vec3 direction = Extensions::XZ(actor->transform()->Position() - from);
    const float length = glm::length(direction);
    // Both stand on the same spot, or one above the other: no wall can lie between, and dividing
    // by the length would fail.
    if (length <= 0) return true;
    direction /= length;
    Platform::RaycastHit hit;
    const auto* general = Global::GeneralParameters();
    // Without general parameters the mask selects no layer, which leaves range alone to decide.
    const auto mask = static_cast<uint32_t>(general ? general->wallLayerMask : 0);
    return !Platform::Physics::Raycast(origin, direction, length, mask, hit);
}

Actor* Actor::GetClosestEnemyInSight() const {
    const int team = teamID;
    return ActorIndex::Instance().FirstInRange(
        transform()->Position(), AttackRange(),
        [team](const Actor* a) { return !a->isDead && a->teamID != team && a->teamID != 0 && !a->isHide; },
        [this](const Actor* a) { return IsActorInSight(a); }, ActorIndex::EnemiesOf(team));
}

namespace {
// Each team's answer of the walk below, kept while no champion came or went and
// no unit changed team: battlers ask for theirs several times a frame.
struct ChampionTable {
    static constexpr int kTeams = 32;
    // Starts above the zeros in seen, so no slot counts as filled before its first walk.
    uint64_t version = 1;
    uint64_t seen[kTeams] = {};
    // Plain pointers, good only while the slot's seen equals version. Whatever adds, removes or
    // re-teams a champion has to call ChampionsChanged, or GetChampion could hand out one that is
    // gone.
    ChampionActor* champion[kTeams] = {};
};
// Plain static storage: a lookup pays no guard.
ChampionTable champions;
const bool championsResetRegistered = [] {
    // Raising the version makes every slot stale without clearing the table.
    Platform::ProcessStatics::OnReset([] { ++champions.version; });
    return true;
}();
} // namespace

// Outdates all teams at once: after a step from 5 to 6, a slot filled at 5 walks the list again
// when next asked.
void Actor::ChampionsChanged() { ++champions.version; }

ChampionActor* Actor::GetChampion(int teamID) {
    ChampionTable& table = champions;
    // Team numbers below 0 or from 32 up have no slot and are looked up in the list each time.
    const bool kept = teamID >= 0 && teamID < ChampionTable::kTeams;
    if (kept && table.seen[teamID] == table.version) return table.champion[teamID];
    ChampionActor* found = nullptr;
    for (ChampionActor* c : ObjectPool<ChampionActor>::GetList())
        if (c->TeamID() == teamID) {
            // The first match in list order wins, and a dead champion is found as well; callers
            // have to test for that themselves.
            found = c;
            break;
        }
    if (kept) {
        table.seen[teamID] = table.version;
        // No champion is an answer too: the null is kept, so a team without one costs a single
        // walk per version.
        table.champion[teamID] = found;
    }
    return found;
}

bool Actor::IsPlayerTeam() const {
    auto* player = Players::PlayerActor::Current();
    auto* champion = player ? player->Champion() : nullptr;
    // False while there is no player or the player has no champion, even for units that later turn
    // out to be on that team.
    return champion && champion->TeamID() == teamID;
}

// ---- Multipliers ----

void Actor::IncreaseDamageMultiplier(float c) {
    damageMultiplier += c;
    OnDamageMultiplierChanged.Raise();
    DamageChanged();
}
void Actor::DecreaseDamageMultiplier(float c) {
    damageMultiplier -= c;
    OnDamageMultiplierChanged.Raise();
    DamageChanged();
}
void Actor::IncreaseAttackSpeedMultiplier(float c) { attackSpeedMultiplier += c; }
void Actor::DecreaseAttackSpeedMultiplier(float c) { attackSpeedMultiplier -= c; }
void Actor::IncreaseAttackRangeMultiplier(float c) { attackRangeMultiplier += c; }
void Actor::DecreaseAttackRangeMultiplier(float c) { attackRangeMultiplier -= c; }
void Actor::IncreaseMovementSpeedMultiplier(float c) {
    movementSpeedMultiplier += c;
    // The agent holds its own copy of the speed, so each change of the multiplier must be passed
    // on.
    if (auto* agent = navMeshAgent.Get()) agent->speed = std::max(MovementSpeed(), 0.0f);
}
void Actor::DecreaseMovementSpeedMultiplier(float c) {
    movementSpeedMultiplier -= c;
    if (auto* agent = navMeshAgent.Get()) agent->speed = std::max(MovementSpeed(), 0.0f);
}
// Absorbing more and suffering more share one multiplier with opposite signs: from 1, an
// absorption of 0.5 and a damage increase of 0.2 leave 1.3.
void Actor::IncreaseDamageAbsorptionMultiplier(float c) { armorMultiplier += c; }
void Actor::DecreaseDamageAbsorptionMultiplier(float c) { armorMultiplier -= c; }
void Actor::IncreaseDamageIncreaseMultiplier(float c) { armorMultiplier -= c; }
void Actor::DecreaseDamageIncreaseMultiplier(float c) { armorMultiplier += c; }

void Actor::AddMaxHealth(float c) {
    const float oldMax = maxHealth;
    // c is a share of the initial maximum, and the filled share of the bar is kept. With an
    // initial 100 and health 40 of 100, c = 0.5 gives 60 of 150.
    maxHealth = oldMax + c * initialMaxHealth;
    currentHealth = oldMax > 0 ? currentHealth / oldMax * maxHealth : maxHealth;
    UpdateHealthBarValue();
}

void Actor::SubtractMaxHealth(float c) {
    const float oldMax = maxHealth;
    // Taken from the initial maximum again, not the raised one, so it mirrors AddMaxHealth: 60 of
    // 150 with c = 0.5 goes back to 40 of 100.
    maxHealth = oldMax - c * initialMaxHealth;
    currentHealth = oldMax > 0 ? currentHealth / oldMax * maxHealth : maxHealth;
    UpdateHealthBarValue();
}

void Actor::IncreaseTransformationAdditional(float additional) {
    // Adds a fixed amount to each axis rather than a factor: 1.2 with 0.3 becomes 1.5, and
    // Decrease with 0.3 returns it to 1.2.
    if (auto* pivot = bodyPivot.Get()) pivot->SetLocalScale(pivot->LocalScale() + glm::vec3(additional));
}

void Actor::DecreaseTransformationAdditional(float additional) {
    if (auto* pivot = bodyPivot.Get()) pivot->SetLocalScale(pivot->LocalScale() - glm::vec3(additional));
}

// ---- Buffs ----

void Actor::AddBuff(const std::shared_ptr<Buffs::Buff>& buff) {
    // A buff works once: started again, its effect would never be undone.
    if (!buff || buff->IsStarted() || buff->IsStopped()) return;
    activeBuffs.push_back(buff);
    buff->Init(this);
    // The handler captures the bare pointer: a share held inside the buff's own event would keep
    // the buff alive for good.
    Buffs::Buff* raw = buff.get();
    buff->Ended.Subscribe(this, [this, raw] {
        auto it = std::find_if(activeBuffs.begin(), activeBuffs.end(), [raw](auto& b) { return b.get() == raw; });
        // Stop holds its own share while Ended runs, so erasing ours is safe.
        if (it != activeBuffs.end()) activeBuffs.erase(it);
    });
    BuffAdded.Raise(raw);
}

void Actor::RemoveBuff(Buffs::Buff* buff) {
    // Only stops it; the handler set in AddBuff takes it off the list when Ended is raised.
    if (buff) buff->Stop();
}

void Actor::RemoveAllBuffs() {
    // Backwards, because each stop shortens the list. With A, B, C, if stopping C also ends A,
    // only B is left: index 1 is skipped and index 0 stops B.
    for (size_t i = activeBuffs.size(); i-- > 0;) {
        if (i >= activeBuffs.size()) continue; // a stop may end others too
        // Holds a share of its own, as the Ended handler erases the list's while Stop is still
        // running.
        std::shared_ptr<Buffs::Buff> b = activeBuffs[i];
        b->Stop();
    }
}

// ---- Health ----

void Actor::Heal(float heal) {
    // The dead return only through Revive, which also brings back the agent and the bar.
    if (isDead) return;
    currentHealth += heal;
    if (currentHealth >= maxHealth) currentHealth = maxHealth;
    HealthChanged.Raise();
    UpdateHealthBarValue();
}

void Actor::DealDamage(float damage, int teamIDSource, bool isCriticalDamage) {
    if (IsGone() || isDead || isInvulnerable || teamID == 0) return;
    // Armour divides: 30 damage against an ArmorValue() of 1.5 leaves 20.
    damage /= ArmorValue();
    Platform::Ref<Actor> self(this);
    OnDamage(damage, teamIDSource);
    // OnDamage and the listeners below may destroy this unit, so self is tested after each of them
    // before a member is touched.
    if (!self) return;
    Damaged.Raise();
    // Listeners of Damaged also hear of hits that do nothing; health, animation and number need
    // damage above zero.
    if (!self || damage <= 0) return;
    if (auto* a = animationController.Get()) {
        a->ResetTrigger(DamageHash());
        a->SetTrigger(DamageHash());
    }
    currentHealth -= damage;
    if (currentHealth <= 0) {
        // Health is never left negative for the listeners of Death and HealthChanged.
        currentHealth = 0;
        Die(teamIDSource);
        if (!self) return;
    }
    UpdateHealthBarValue();
    HealthChanged.Raise();
    if (!self) return;
    // Shows the damage after armour, not the health lost: 50 against a unit with 10 left reads 50.
    ShowDamageNumber(damage, isCriticalDamage);
}

void Actor::ShowDamageNumber(float damage, bool isCriticalDamage) {
    // A number is only something to look at: where nothing draws, it is never made.
    if (!UI::OverlayPosition::Drawn()) return;
    auto* general = Global::GeneralParameters();
    auto* ui = Global::UIController();
    if (!general || !ui || !ui->FloatingTextContainer()) return;
    const Platform::AssetPath prefab =
        isCriticalDamage ? general->criticalDamageFloatingTextPrefab : DamageFloatingTextPrefab();
    if (prefab.Empty()) return;
    if (auto* text = UI::FloatingTextPool::Take(prefab.path, ui->FloatingTextContainer()))
        text->Init(transform()->Position(), std::min(damage, 1e9f));
}

void Actor::SetNormalizeHealth(float value) {
    // value is a share used as given: 0.25 of 200 sets 50. Only the bar is told; HealthChanged is
    // not raised, and 0 does not kill.
    currentHealth = maxHealth * value;
    UpdateHealthBarValue();
}

void Actor::Die(int teamIDSource) {
    if (isDead) return;
    Platform::Ref<Actor> self(this);
    // OnDeath may refuse by returning false; the unit then stays alive and no Death is raised.
    if (!OnDeath(teamIDSource)) return;
    if (!self) return;
    // Set before Death is raised, so that listeners searching for targets no longer find this unit
    // and a second Die returns at once.
    isDead = true;
    Death.Raise(teamIDSource);
    if (!self) return;
    deathSound.Play();
    deathVfx.Play(transform()->Position(), transform()->Rotation());
    HideHealthBar();
    if (auto* agent = navMeshAgent.Get()) agent->SetEnabled(false);
    // Otherwise the body stays in the scene and Revive can bring it back.
    if (destroyOnDeath) Destroy(teamIDSource);
}

void Actor::Destroy(int teamIDSource) {
    if (IsGone()) return;
    destroySound.Play();
    destroyVfx.Play(transform()->Position(), transform()->Rotation());
    Platform::Ref<Actor> self(this);
    Destroyed.Raise(teamIDSource);
    // A listener may have destroyed the unit itself, in which case nothing is left to do.
    if (!self || IsGone()) return;
    Platform::Destroy(gameObject());
}

void Actor::Revive() {
    if (!isDead) return;
    // Has to come first: CreateHealthBar makes no bar for the dead.
    isDead = false;
    maxHealth = currentHealth = initialMaxHealth;
    CreateHealthBar();
    // On again before OnRevive and the listeners, so that a SetPosition made from them can warp
    // the agent.
    if (auto* agent = navMeshAgent.Get()) agent->SetEnabled(true);
    Platform::Ref<Actor> self(this);
    OnRevive();
    if (!self) return;
    Revived.Raise();
    if (!self) return;
    HealthChanged.Raise();
    SetAnimTrigger(ReviveHash());
}

// ---- Health bar ----

void Actor::UpdateHealthBarValue() {
    if (auto* bar = healthBar.Get()) bar->SetHealth(currentHealth, maxHealth);
}

void Actor::CreateHealthBar() {
    // The old bar goes first, or a team change would leave two over one unit.
    if (auto* old = healthBar.Get()) Platform::Destroy(old->gameObject());
    healthBar = nullptr;
    if (isDead) return;
    auto* ui = Global::UIController();
    const Platform::AssetPath prefab = GetHPBar();
    // A unit works without a bar: where there is no interface or no template, healthBar stays
    // empty and its users test for that.
    if (!ui || !ui->HealthBarsContainer() || prefab.Empty()) return;
    Platform::GameObject* object = Platform::Instantiate(prefab.path, ui->HealthBarsContainer());
    healthBar = object ? object->GetComponent<UI::HealthBar>() : nullptr;
    // Filled and placed at once, so the bar does not appear with its template's value and
    // position.
    UpdateHealthBarValue();
    PlaceHealthBar();
}

void Actor::HideHealthBar() {
    if (auto* bar = healthBar.Get()) Platform::Destroy(bar->gameObject());
    healthBar = nullptr;
}

void Actor::ShowHealthBar() {
    // Only switches on a bar that exists. HideHealthBar destroys its bar, so after that
    // CreateHealthBar has to make a new one.
    if (auto* bar = healthBar.Get()) bar->gameObject()->SetActive(true);
}

void Actor::PlaceHealthBar() {
    if (!UI::OverlayPosition::Drawn()) return;
    auto* bar = healthBar.Get();
    // A boss's bar is not moved along with the unit and stays where it was put.
    if (!bar || IsBoss()) return;
    UI::OverlayPosition::PlaceAbove(bar->transform(), transform()->Position(), healthBarOffset);
}

// ---- Per frame ----

void Actor::LookCache::Remake(const glm::vec3& direction) {
    // The direction must not be zero, since it is normalized here; both turning methods test its
    // length first. The key keeps it at full length.
    key = direction;
    rotation = LookRotation(glm::normalize(direction));
    valid = true;
}

void Actor::CommonUpdateObject(float deltaTime) {
    auto* agent = navMeshAgent.Get();
    if (!agent) return;
    // One reading serves both: nothing in between moves the crowd.
    const glm::vec3 velocity = agent->Velocity();
    if (auto* animator = animationController.Get()) animator->SetFloat(MovementSpeedHash(), glm::length(velocity));
    RotateRoot(deltaTime, velocity);
}

void Actor::RotateRoot(float deltaTime, const glm::vec3& velocity) {
    Platform::Transform* t = transform();
    // The parent's rotation once: Rotation() and SetRotation() would each walk
    // the parents again.
    const Platform::Transform* parent = t->Parent();
    const glm::quat parentRotation = parent ? parent->Rotation() : glm::quat(1, 0, 0, 0);
    const glm::quat current = parent ? Compose(parentRotation, t->LocalRotation()) : t->LocalRotation();
    // Holds all that the turn depends on. The amount is the share of the way covered in one step:
    // a speed of 10 and a step of 0.02 give 0.2. glm::lerp accepts nothing outside 0 to 1, hence
    // the clamp.
    const RootTurn::Key key{current, velocity, std::clamp(deltaTime * NavMeshAgentRotationSpeed, 0.0f, 1.0f)};
    // A unit that stands still repeats its key and skips the blend.
    if (!rootTurn.valid || !SameBytes(key, rootTurn.key)) {
        rootTurn.key = key;
        rootTurn.valid = true;
        // The crowd moves once a frame, so the next update turns towards the same velocity.
        const glm::quat target = glm::length2(velocity) < 1e-10f ? current : rootLook.For(velocity);
        // A straight blend of two unit quaternions comes out shorter than 1, so it is normalized.
        // Below a speed of 0.00001 the target is the current rotation and the unit keeps its
        // facing.
        rootTurn.rotation = glm::normalize(glm::lerp(current, target, key.amount));
    }
    // Takes the parent's share out again, the reverse of how current was composed.
    t->SetLocalRotation(parent ? Compose(glm::inverse(parentRotation), rootTurn.rotation) : rootTurn.rotation);
}

void Actor::LateUpdateObject(float deltaTime) {
    // Comes before the root's rotation is read below, as the body is turned relative to it. The
    // root has then turned in both layers: two steps of 0.2 cover about 36% of the way, not 20%.
    if (auto* agent = navMeshAgent.Get()) RotateRoot(deltaTime, agent->Velocity());
    PlaceHealthBar();
    auto* pivot = bodyPivot.Get();
    if (!pivot) return;
    Platform::Transform* t = transform();
    // World rotations composed the way Rotation() composes them; the pivot's
    // parent usually hangs right under the root, just turned.
    const glm::quat rootRotation = t->Rotation();
    const Platform::Transform* pivotParent = pivot->Parent();
    // The low two bits say where the pivot's parent hangs and 4 is a separate flag: 6 means under
    // the root with a target, and 6 & 3 gives back kUnderRoot.
    enum : uint32_t { kNoParent, kRootParent, kUnderRoot, kElsewhere, kAtTarget = 4 };
    uint32_t shape = !pivotParent                 ? kNoParent
                     : pivotParent == t           ? kRootParent
                     : pivotParent->Parent() == t ? kUnderRoot
                                                  : kElsewhere;
    // Only what the root's rotation does not already tell: a local rotation under the root, a
    // whole world rotation elsewhere.
    const glm::quat parentPart = shape == kUnderRoot   ? pivotParent->LocalRotation()
                                 : shape == kElsewhere ? pivotParent->Rotation()
                                                       : glm::quat(1, 0, 0, 0);
    // Stays zero without a target. The body then looks along the root's forward, which follows
    // from rootRotation and so needs no place of its own in the key.
    glm::vec3 look(0.0f);
    if (isTargetRotate)
        if (Actor* target = enemyTarget.Get()) {
            const glm::vec3 d = Extensions::XZ(target->transform()->Position() - t->Position());
            const float len = glm::length(d);
            // A target on the same spot gives no direction; with kAtTarget set and look zero, the
            // pivot keeps its rotation.
            look = len < 1e-5f ? glm::vec3(0.0f) : d / len;
            shape |= kAtTarget;
        }
    const float k = std::clamp(deltaTime * NavMeshAgentRotationSpeed, 0.0f, 1.0f);
    const BodyTurn::Key key{rootRotation, parentPart, pivot->LocalRotation(), look, k, shape};
    // Three quaternions, a direction, the step and the shape: 4 + 4 + 4 + 3 + 1 + 1 = 17 values of
    // four bytes.
    static_assert(sizeof(BodyTurn::Key) == 17 * sizeof(float), "compared bytewise: no padding");
    if (!bodyTurn.valid || !SameBytes(key, bodyTurn.key)) {
        bodyTurn.key = key;
        bodyTurn.valid = true;
        const glm::vec3 rootForward = rootRotation * glm::vec3(0, 0, 1);
        if (!(shape & kAtTarget)) look = Extensions::XZ(rootForward);
        const glm::quat parentRotation = (shape & 3) == kNoParent     ? glm::quat(1, 0, 0, 0)
                                         : (shape & 3) == kRootParent ? rootRotation
                                         : (shape & 3) == kUnderRoot  ? Compose(rootRotation, parentPart)
                                                                      : parentPart;
        const auto pivotWorld = [&](const glm::quat& local) {
            return pivotParent ? Compose(parentRotation, local) : local;
        };
        glm::quat local = key.local;
        if (glm::length2(look) > 1e-10f) {
            const glm::quat rotation = glm::normalize(glm::lerp(pivotWorld(local), bodyLook.For(look), k));
            // The blend is done in world space, so the parent's rotation is taken out before the
            // result is stored.
            local = pivotParent ? Compose(glm::inverse(parentRotation), rotation) : rotation;
        }
        const glm::vec3 pivotForward = pivotWorld(local) * glm::vec3(0, 0, 1);
        bodyTurn.local = local;
        // Tells the animator how the body is turned against the root. Aligned, forward is 1 and
        // side 0; turned to the root's +X, forward is 0 and side -1.
        bodyTurn.forward = glm::dot(rootForward, pivotForward);
        bodyTurn.side = -glm::dot(pivotForward, rootRotation * glm::vec3(1, 0, 0));
    }
    pivot->SetLocalRotation(bodyTurn.local);
    if (auto* animator = animationController.Get()) {
        animator->SetFloat(ForwardDirectionHash(), bodyTurn.forward);
        animator->SetFloat(SideDirectionHash(), bodyTurn.side);
    }
}

// ---- Misc ----

void Actor::SetEnabled(bool value) {
    isEnabled = value;
    // Switching off always reaches the agent. Switching on does so only for the living, as Die
    // turned the agent off and Revive is what turns it on.
    if (auto* agent = navMeshAgent.Get())
        if (!value || !isDead) agent->SetEnabled(value);
}

void Actor::SetPosition(const glm::vec3& point) {
    // Trails pause during the jump, or each would draw a streak from the old place to the new one.
    for (auto& t : trailRenderers)
        if (auto* trail = t.Get()) trail->SetEmitting(false);
    // Warp moves the agent along with the unit. The transform is set directly when the agent is
    // missing, switched off or refuses the point.
    if (auto* agent = navMeshAgent.Get(); agent && agent->IsActiveAndEnabled() && agent->Warp(point)) {
    } else {
        transform()->SetPosition(point);
    }
    for (auto& t : trailRenderers)
        if (auto* trail = t.Get()) trail->SetEmitting(true);
}

void Actor::SetNavMeshAgentAvoidancePriority(int priority) {
    if (auto* agent = navMeshAgent.Get()) agent->avoidancePriority = priority;
}

void Actor::SetMaterial(const std::shared_ptr<const Platform::Material>& material) {
    // Null is ignored, so the unit keeps the materials it has.
    if (!material) return;
    Platform::ReplaceMaterialSlots(gameObject(), "skeleton_texture_", material);
}

} // namespace Vorad::Actors
