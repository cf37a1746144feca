#include "Bullets/Rocket.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Bullets {

PLATFORM_REGISTER_COMPONENT(Rocket);

namespace {
const glm::vec3 kUp(0, 1, 0);

void PlaceMarker(Platform::Transform* marker, const glm::vec3& at, float size) {
    if (!marker) return;
    // Left in the world: the rocket moves, the marker stays where it lands.
    marker->SetParent(nullptr, true);
    marker->SetPosition(at);
    marker->SetLocalScale(glm::vec3(size));
}

void DestroyMarker(const Platform::Ref<Platform::Transform>& marker) {
    if (Platform::Transform* t = marker.Get()) Platform::Destroy(t->gameObject());
}
} // namespace

Rocket::~Rocket() = default;

void Rocket::Serialize(Platform::FieldReader& r) {
    Bullet::Serialize(r);
    r.Optional("height", height)
        .Optional("hittingGroundInnerSprite", hittingGroundInnerSprite)
        .Optional("hittingGroundOuterSprite", hittingGroundOuterSprite);
    // Progress grows by speed per second: without it the rocket never lands.
    if (!(speed > 0)) r.FailAt(r.ChildPath("speed"), "a rocket needs a speed above 0 (flights per second)");
}

void Rocket::Start() {
    Bullet::Start();
    startPoint = transform()->Position();
    intermediatePoint = (startPoint + endPoint) * 0.5f + kUp * height;
    PlaceMarker(hittingGroundInnerSprite.Get(), endPoint, 0.0f);
    PlaceMarker(hittingGroundOuterSprite.Get(), endPoint, 2 * RangeDamage());
}

void Rocket::OnDestroy() {
    Bullet::OnDestroy();
    DestroyMarker(hittingGroundInnerSprite);
    DestroyMarker(hittingGroundOuterSprite);
}

void Rocket::UpdateObject(UpdateLayer layer, float deltaTime) {
    (void)layer;
    if (isDestroyed) return;
    normalizedProgress += Speed() * deltaTime;
    const float t = std::clamp(normalizedProgress, 0.0f, 1.0f);
    // A quadratic Bezier curve with intermediatePoint as its control point.
    const glm::vec3 a = glm::mix(startPoint, intermediatePoint, t);
    const glm::vec3 b = glm::mix(intermediatePoint, endPoint, t);
    const glm::vec3 tangent = b - a;
    Platform::Transform* self = transform();
    // Straight up or down has no look rotation with up as the up axis.
    if (glm::length(glm::cross(tangent, kUp)) > 1e-6f)
        self->SetRotation(glm::quatLookAtLH(glm::normalize(tangent), kUp));
    self->SetPosition(a + tangent * t);
    // The fill reaches the outline exactly when the rocket lands.
    if (Platform::Transform* inner = hittingGroundInnerSprite.Get())
        inner->SetLocalScale(glm::vec3(t * 2 * RangeDamage()));
    if (normalizedProgress >= 1) {
        Platform::Ref<Rocket> alive(this);
        FindAndDamageActorsInRange(nullptr);
        if (alive) Destroy();
    }
}

} // namespace Vorad::Bullets
