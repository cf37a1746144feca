/*
 * Supplies a box shape from the base collider's placement, and resyncs physics after a size change
 * that passes the checks.
 */
#include "Platform/Physics/BoxCollider.h"

#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!CheckVector("size", size) || !CheckSize("size.x", size.x) || !CheckSize("size.y", size.y) ||
        !CheckSize("size.z", size.z))
        return;
    size_ = size;
    Changed();
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Placement at = Place();
    // Edge lengths are halved after scaling: an edge of 2 at scale 3 reaches 3 each way.
    return WorldShape::Box(at.center, size_ * at.scale * 0.5f, at.rotation);
}

void BoxCollider::Serialize(FieldReader& r) {
    Collider::Serialize(r);
    r.Optional("size", size_);
    // The path names the axis at fault, so a negative z fails at size/2.
    for (int i = 0; i < 3; ++i)
        if (size_[i] < 0) r.FailAt(r.ChildPath("size") + "/" + std::to_string(i), "size must not be negative");
}

} // namespace Platform
