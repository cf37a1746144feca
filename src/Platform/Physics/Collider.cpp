/*
 * Ties a shape to the physics world for as long as it is enabled. Enabling adds it and disabling
 * removes it; in between, setters store a checked value and then ask the world to resync. Place
 * turns the transform chain into the centre, rotation and scale that the derived shapes build
 * from.
 */
#include "Platform/Physics/Collider.h"

#include <cmath>

#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Transform.h"

namespace Platform {

Collider::~Collider() {
    // Normally gone at OnDisable; this covers a teardown that skipped it.
    if (proxy_ >= 0)
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Forget(this);
}

void Collider::SetTrigger(bool value) {
    isTrigger_ = value;
    Changed();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!CheckVector("center", center)) return;
    center_ = center;
    Changed();
}

void Collider::SetContactLayers(uint32_t mask) {
    contactLayers_.value = mask;
    Changed();
}

void Collider::Changed() {
    // Without a proxy there is nothing to resync; the stored value is read when the shape is next
    // computed.
    if (proxy_ >= 0)
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Resync(this);
}

Collider::Placement Collider::Place() const {
    glm::vec3 point = center_;
    glm::quat rotation(1, 0, 0, 0);
    glm::vec3 scale(1.0f);
    for (const Transform* t = transform(); t; t = t->Parent()) {
        // Each level scales, then rotates, then translates, from the object outwards: an x of 1 at
        // scale 2 and position 5 becomes 7.
        point = t->LocalPosition() + t->LocalRotation() * (t->LocalScale() * point);
        rotation = t->LocalRotation() * rotation;
        scale = t->LocalScale() * scale;
    }
    // Only the extents lose their sign; the centre has already been mirrored by a negative scale.
    return Placement{point, rotation, glm::abs(scale)};
}

int Collider::Layer() const { return gameObject() ? gameObject()->Layer() : 0; }

Aabb Collider::Bounds() const {
    if (proxy_ >= 0)
        if (PhysicsWorld* world = PhysicsWorld::Existing()) return world->BoundsOf(*this);
    // No synced box exists here, so the answer follows the transform as it is now.
    return ComputeWorldShape().Bounds();
}

void Collider::Serialize(FieldReader& r) {
    r.Optional("isTrigger", isTrigger_).Optional("center", center_).Optional("contactLayers", contactLayers_);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Remove(this);
}

bool Collider::CheckSize(const char* what, float value) {
    // The sign test alone would let infinity through. Zero is allowed.
    if (std::isfinite(value) && value >= 0) return true;
    Log::Warning("collider ", what, " ", value, " ignored: it must be a finite number, zero or more");
    return false;
}

bool Collider::CheckVector(const char* what, const glm::vec3& value) {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return true;
    Log::Warning("collider ", what, " ignored: it must be finite");
    return false;
}

} // namespace Platform
