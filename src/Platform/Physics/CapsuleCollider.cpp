/*
 * Supplies a capsule shape as a segment with a radius, and resyncs physics after a size change
 * that passes the checks.
 */
#include "Platform/Physics/CapsuleCollider.h"

#include <algorithm>

#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
    if (!CheckSize("radius", radius)) return;
    radius_ = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    if (!CheckSize("height", height)) return;
    height_ = height;
    Changed();
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Placement at = Place();
    // The cross-section must stay round, so the larger sideways scale wins.
    const float radius = radius_ * std::max(at.scale.x, at.scale.z);
    // Height 2 and radius 0.5 at scale 1 give 0.5. Height 0.6 would give -0.2, so it is held at 0
    // and both ends meet at the centre.
    const float halfSegment = std::max(0.0f, height_ * at.scale.y * 0.5f - radius);
    const glm::vec3 up = at.rotation * glm::vec3(0, 1, 0);
    return WorldShape::Capsule(at.center - up * halfSegment, at.center + up * halfSegment, radius);
}

void CapsuleCollider::Serialize(FieldReader& r) {
    Collider::Serialize(r);
    r.Optional("radius", radius_).Optional("height", height_);
    if (radius_ < 0) r.FailAt(r.ChildPath("radius"), "radius must not be negative");
    if (height_ < 0) r.FailAt(r.ChildPath("height"), "height must not be negative");
}

} // namespace Platform
