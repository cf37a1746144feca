/*
 * Runs a bullet from spawn to removal. Start joins the update system and the pool, trigger
 * contacts are filtered and turned into damage, and Destroy ends the flight after a hit or when
 * the lifetime runs out. Damage, events and modificator hooks can run code that removes the bullet
 * itself, so the methods hold a reference to it and check that before going on. The base update
 * moves nothing; derived classes do.
 */
#include "Bullets/Bullet.h"

#include <algorithm>

#include "Actors/Actor.h"
#include "Bullets/BulletModificatorBase.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Scene.h"
#include "Platform/TemplateBuilder.h"
#include "Platform/Transform.h"
#include "UpdateSystem.h"

namespace Vorad::Bullets {

Bullet::Bullet() = default;
Bullet::~Bullet() = default;

void Bullet::Serialize(Platform::FieldReader& r) {
    r("speed", speed);
    // A template may give the bullet its own blast radius; shooters may override it.
    r.Optional("range", Range)
        .Optional("lifetime", lifetime)
        .Optional("ignoreWalls", ignoreWalls)
        .Optional("hitSound", hitSound)
        .Optional("spawnVfx", spawnVfx)
        .Optional("destroyVfx", destroyVfx);
    // Written as a negated comparison so that NaN is refused along with negative numbers.
    if (!(speed >= 0)) r.FailAt(r.ChildPath("speed"), "speed must be a number of at least 0");
    if (!(Range >= 0)) r.FailAt(r.ChildPath("range"), "range must be a number of at least 0");
}

// ---- Lifecycle ----

void Bullet::Start() {
    // A lifetime of 0 starts no timer, so the bullet then flies until something else ends it.
    if (lifetime > 0) StartRoutine(DestroyAfterLifetime());
    spawnVfx.Play(transform()->Position(), transform()->Rotation());
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    registered = true;
    ObjectPool<Bullet>::Add(this);
}

void Bullet::OnDestroy() {
    // The flag is set in Start, so a bullet that never started is not taken out of an update list
    // it never joined.
    if (registered) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    registered = false;
    ObjectPool<Bullet>::Remove(this);
}

Platform::Routine Bullet::DestroyAfterLifetime() {
    co_await Platform::WaitForSeconds{lifetime};
    Destroy();
}

void Bullet::Destroy() {
    // A hit and the lifetime may both end the bullet in one frame.
    if (isDestroyed) return;
    // Set before the effect and the hook run, so a nested call returns at once and contacts are
    // ignored from here on.
    isDestroyed = true;
    Platform::GameObject* vfx = destroyVfx.Play(transform()->Position());
    // The hook is virtual and may remove the bullet, so gameObject() is used only if the reference
    // still holds.
    Platform::Ref<Bullet> self(this);
    OnDestroyVFXCreated(vfx);
    if (self) Platform::Destroy(gameObject());
}

void Bullet::UpdateObject(UpdateLayer layer, float deltaTime) {
    (void)layer;
    (void)deltaTime;
}

// ---- Modificators ----

void Bullet::AddModificator(const std::shared_ptr<BulletModificatorBase>& m) {
    if (!m) return;
    // Listed before Init and Start, so GetModificator already finds it while they run.
    modificators.push_back(m);
    m->Init(this);
    m->Start();
}

void Bullet::RemoveModificator(const std::shared_ptr<BulletModificatorBase>& m) {
    auto it = std::find(modificators.begin(), modificators.end(), m);
    if (it == modificators.end()) return;
    // Held while Stop runs: the list may have been its last owner.
    std::shared_ptr<BulletModificatorBase> removed = *it;
    // Taken off the list before Stop, and only the first entry if it was added twice.
    modificators.erase(it);
    removed->Stop();
}

// ---- Contacts ----

void Bullet::OnTriggerEnter(Platform::Collider* other) {
    if (isDestroyed || !other) return;
    const auto* general = Global::GeneralParameters();
    const int layer = other->Layer();
    // The layer picks one bit of the mask: a mask of 8 has bit 3 set, so layer 3 is flown through.
    // The range check keeps the shift within 32 bits.
    if (general && layer >= 0 && layer < 32 &&
        (static_cast<uint32_t>(general->bulletPassThroughLayers) >> layer & 1u) != 0)
        return;

    Platform::Ref<Bullet> self(this);
    auto* actor = other->gameObject()->GetComponentInParent<Actors::Actor>();
    if (!actor) {
        if (ignoreWalls) return;
        // A wall takes no damage itself, so no actor is left out of the blast.
        if (RangeDamage() != 0) FindAndDamageActorsInRange(nullptr);
        if (!self) return;
        PlayHitSound();
        Destroy();
        return;
    }

    if (actor->IsGone() || actor->IsDead() || actor->IsHide() || actor->TeamID() == 0 || actor->TeamID() == TeamID)
        return;
    // A copy: hooks may attach or remove modificators.
    const std::vector<std::shared_ptr<BulletModificatorBase>> mods = modificators;
    for (const auto& m : mods)
        if (!m->IsTriggerEnterAvailable(actor)) return;

    // Dealing damage may destroy the actor, so from here on it is reached through this reference,
    // and the hooks may receive null.
    Platform::Ref<Actors::Actor> target(actor);
    actor->DealDamage(Damage, TeamID, IsCriticalDamage);
    if (!target || target->IsDead()) EnemyDestroyed.Raise();
    if (!self) return;
    if (IsCriticalDamage)
        if (general) general->criticalShootSound.Play();

    bool destroyAfterHit = true;
    for (const auto& m : mods) {
        // Every modificator hears of the hit, whatever the others answer.
        const bool answer = m->OnHit(target.Get());
        destroyAfterHit = destroyAfterHit && answer;
    }
    // The hooks may have removed the bullet, and the blast below reads its members.
    if (!self) return;
    // The actor hit directly has already taken the full damage, so the blast leaves it out.
    if (RangeDamage() != 0) FindAndDamageActorsInRange(target.Get());
    if (!self) return;
    PlayHitSound();
    // With no modificators the flag stays true and the bullet ends; a single false answer keeps it
    // flying.
    if (destroyAfterHit) Destroy();
}

// ---- Area damage ----

void Bullet::FindAndDamageActorsInRange(Actors::Actor* excludedActor) {
    const float range = RangeDamage();
    // Stops on zero, negative or NaN ranges, which also keeps the division by range below valid.
    if (!(range > 0)) return;
    const glm::vec3 point = transform()->Position();
    // Kills may destroy actors or spawn new ones (a boss leaves a battler), so
    // the walk goes over a copy held by references.
    std::vector<Platform::Ref<Actors::Actor>> actors;
    actors.reserve(ObjectPool<Actors::Actor>::GetList().size());
    for (Actors::Actor* a : ObjectPool<Actors::Actor>::GetList())
        if (a != excludedActor && a->TeamID() != TeamID) actors.emplace_back(a);

    Platform::Ref<Bullet> self(this);
    for (const auto& ref : actors) {
        Actors::Actor* actor = ref.Get();
        if (!actor || actor->IsGone()) continue;
        // Measured to the actor's edge, not its centre: at 5 units with radius 1, d is 4. With
        // range 8 and Damage 10 the actor then takes (1 - 4/8) * 10 = 5.
        const float d = glm::distance(actor->transform()->Position(), point) - actor->Radius();
        if (d > range) continue;
        const bool wasAlive = !actor->IsDead();
        actor->DealDamage((1 - d / range) * Damage, TeamID, false);
        // Only a death caused here counts as a kill.
        if (wasAlive && (!ref || ref->IsDead())) EnemyDestroyed.Raise();
        // Damage or a kill handler may have removed the bullet, whose Damage and TeamID the next
        // round would read.
        if (!self) return;
    }
}

void Bullet::PlayHitSound() { hitSound.Play(); }

namespace {
// A bullet template must build and carry a bullet at its root.
void CheckBulletTemplate(const std::string& name) {
    (void)Platform::Assets::LoadTemplate(name);
    // Built in a scene of its own, so the trial object stays out of the game's scene.
    Platform::Scene trial("(validation)");
    Platform::GameObject* object =
        Platform::TemplateBuilder::BuildTemplate(*Platform::Assets::Json(name), name, nullptr, &trial);
    const bool hasBullet = object->GetComponent<Bullet>() != nullptr;
    // Discarded before the throw, so a failed check leaves no object behind; the answer was saved
    // beforehand.
    Platform::Lifecycle::Discard(object);
    if (!hasBullet) throw Platform::AssetError(Platform::Assets::Label(name), "", "the root has no bullet component");
}
} // namespace

PLATFORM_ASSET_CHECK("Bullets/", &CheckBulletTemplate);

} // namespace Vorad::Bullets
