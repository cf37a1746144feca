/*
 * Gives a ball collider its size: a checked setter and field reading store the local radius, and
 * the world sphere is built from it on request.
 */
#include "Platform/Physics/SphereCollider.h"

#include <algorithm>

#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float radius) {
    if (!CheckSize("radius", radius)) return;
    radius_ = radius;
    Changed();
}

WorldShape SphereCollider::ComputeWorldShape() const {
    const Placement at = Place();
    // Radius 0.5 under scale (1, 3, 2) gives 1.5.
    return WorldShape::Sphere(at.center, radius_ * std::max(at.scale.x, std::max(at.scale.y, at.scale.z)));
}

void SphereCollider::Serialize(FieldReader& r) {
    Collider::Serialize(r);
    r.Optional("radius", radius_);
    if (radius_ < 0) r.FailAt(r.ChildPath("radius"), "radius must not be negative");
}

} // namespace Platform
