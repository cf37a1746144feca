/*
 * Registers an obstacle with the navigation system while it is enabled and works out its upright
 * world-space shape. WorldVolume keeps its last result and reuses it until the transform's stamp
 * or one of the shape fields changes.
 */
#include "Platform/Navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/FieldReader.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavigationSystem.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(NavMeshObstacle);

NavMeshObstacle::~NavMeshObstacle() {
    if (auto* system = NavigationSystem::Existing()) system->RemoveObstacle(this);
}

void NavMeshObstacle::Serialize(FieldReader& r) {
    r.Optional("shape", shape)
        .Optional("center", center)
        .Optional("size", size)
        .Optional("radius", radius)
        .Optional("height", height)
        .Optional("carve", carve)
        .Optional("moveThreshold", moveThreshold);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] < 0.0f) r.FailAt(r.ChildPath("size"), "sizes must not be negative");
    if (!std::isfinite(radius) || radius < 0.0f) r.FailAt(r.ChildPath("radius"), "must not be negative");
    if (!std::isfinite(height) || height < 0.0f) r.FailAt(r.ChildPath("height"), "must not be negative");
    if (!std::isfinite(moveThreshold) || moveThreshold < 0.0f)
        r.FailAt(r.ChildPath("moveThreshold"), "must not be negative");
}

NavObstacleVolume NavMeshObstacle::WorldVolume() const {
    const Transform* t = transform();
    static_assert(sizeof(VolumeKey) == 8 + 10 * 4, "compared bytewise: no padding");
    // Zeroed so that the unused member is equal in both keys; leftover bytes there would make the
    // comparison below fail.
    VolumeKey key{};
    // Stands in for the whole transform: the cached volume is right only as long as the stamp
    // changes with every move, turn or scaling.
    key.stamp = t->WorldStamp();
    key.center = center;
    key.size = size;
    key.radius = radius;
    key.height = height;
    key.shape = shape;
    if (volumeValid_ && std::memcmp(&key, &volumeKey_, sizeof key) == 0) return volume_;
    const glm::vec3 scale = glm::abs(t->LossyScale());
    NavObstacleVolume v;
    v.shape = shape;
    v.center = t->TransformPoint(center);
    const glm::vec3 forward = t->Forward();
    // Only the heading is kept, any tilt is dropped: a forward of +Z gives 0, +X gives a quarter
    // turn.
    v.yaw = std::atan2(forward.x, forward.z);
    v.halfExtents = glm::abs(size) * scale * 0.5f;
    // The cylinder stays round by taking the larger horizontal scale: radius 0.5 under scale (2,
    // 1, 3) becomes 1.5. Negative values set from code count as 0.
    v.radius = std::max(radius, 0.0f) * std::max(scale.x, scale.z);
    v.height = std::max(height, 0.0f) * scale.y;
    volumeKey_ = key;
    volume_ = v;
    volumeValid_ = true;
    return v;
}

void NavMeshObstacle::OnEnable() { NavigationSystem::Instance().AddObstacle(this); }

void NavMeshObstacle::OnDisable() {
    if (auto* system = NavigationSystem::Existing()) system->RemoveObstacle(this);
}

} // namespace Platform
