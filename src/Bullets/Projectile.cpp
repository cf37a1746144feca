/*
 * Steers and moves a bullet that flies level. A direction or target set before the first frame is
 * turned into a rotation in Start; after that UpdateObject moves along the current forward axis
 * and may turn it toward the target. The target and the actor subscribed to are held apart,
 * because a target chosen before Start has no subscription yet.
 */
#include "Bullets/Projectile.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Actors/Actor.h"
#include "Extensions.h"
#include "Platform/FieldReader.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Bullets {

PLATFORM_REGISTER_COMPONENT(Projectile);

namespace {
constexpr float kMinDirectionLength = 1e-5f;

glm::quat LookRotation(const glm::vec3& forward) { return glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)); }

// The horizontal part, normalised; zero when too short to have a heading.
glm::vec3 Heading(const glm::vec3& v) {
    const glm::vec3 flat = Extensions::XZ(v);
    const float length = glm::length(flat);
    // The length check avoids dividing by almost zero, as when the target is straight above;
    // callers take the zero vector as "keep the present rotation".
    return length > kMinDirectionLength ? flat / length : glm::vec3(0.0f);
}
} // namespace

Projectile::~Projectile() = default;

void Projectile::Serialize(Platform::FieldReader& r) {
    Bullet::Serialize(r);
    r.Optional("followTarget", followTarget).Optional("followSpeed", followSpeed);
    if (!(followSpeed >= 0)) r.FailAt(r.ChildPath("followSpeed"), "followSpeed must be a number of at least 0");
}

Actors::Actor* Projectile::Target() const { return target.Get(); }

void Projectile::SetTarget(Actors::Actor* value) {
    if (target.Get() == value) return;
    // The old target is let go first, or its destruction would later clear the new one.
    Unsubscribe();
    target = value;
    // Before the first frame the subscription waits for Start, as the shooter
    // may still change its mind.
    if (value && HasStarted()) {
        value->Destroyed.Subscribe(this, &Projectile::OnTargetDestroyed);
        subscribedTo = value;
    }
}

void Projectile::Start() {
    Bullet::Start();
    Platform::Transform* t = transform();
    glm::vec3 position = t->Position();
    position.y = YPosition;
    t->SetPosition(position);
    if (Actors::Actor* a = target.Get()) {
        a->Destroyed.Subscribe(this, &Projectile::OnTargetDestroyed);
        subscribedTo = a;
        // Replaces any direction set earlier; the height difference is dropped by Heading below.
        direction = a->transform()->Position() - position;
    }
    direction = Heading(direction);
    if (direction != glm::vec3(0.0f)) t->SetRotation(LookRotation(direction));
}

void Projectile::OnDestroy() {
    // The target may outlive the projectile, so its event must not keep a handler to it.
    Unsubscribe();
    Bullet::OnDestroy();
}

void Projectile::OnTargetDestroyed(int teamIDSource) {
    (void)teamIDSource;
    // Cleared along with the target, so a later Unsubscribe has nothing to do.
    subscribedTo = nullptr;
    target = nullptr;
}

void Projectile::Unsubscribe() {
    if (Actors::Actor* a = subscribedTo.Get()) a->Destroyed.Unsubscribe(this, &Projectile::OnTargetDestroyed);
    subscribedTo = nullptr;
}

void Projectile::UpdateObject(UpdateLayer layer, float deltaTime) {
    (void)layer;
    if (isDestroyed) return;
    Platform::Transform* t = transform();
    if (followTarget)
        if (Actors::Actor* a = target.Get(); a && !a->IsDead() && !a->IsHide()) {
            const glm::vec3 heading = Heading(a->transform()->Position() - t->Position());
            if (heading != glm::vec3(0.0f)) {
                // At followSpeed 3 and a 0.02 s frame, k is 0.06 of the remaining turn; the cap at
                // 1 keeps a long frame from turning past the target.
                const float k = std::clamp(followSpeed * deltaTime, 0.0f, 1.0f);
                t->SetRotation(glm::normalize(glm::slerp(t->Rotation(), LookRotation(heading), k)));
            }
        }
    t->SetPosition(t->Position() + t->Forward() * (Speed() * deltaTime));
}

} // namespace Vorad::Bullets
