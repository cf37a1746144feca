#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Physics/Aabb.h"

namespace Platform {

// A collider's shape placed in the world. Spheres and capsules are both a
// segment swept by a radius (a sphere's segment has no length), so they share
// the distance tests; boxes are oriented.
class WorldShape {
public:
    enum class Kind : uint8_t { Sphere, Capsule, Box };

    static WorldShape Sphere(const glm::vec3& center, float radius);
    // The segment from a to b swept by radius.
    static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static WorldShape Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation);

    Kind GetKind() const { return kind_; }
    const glm::vec3& Center() const { return center_; }
    float Radius() const { return radius_; }
    const glm::vec3& SegmentA() const { return a_; }
    const glm::vec3& SegmentB() const { return b_; }
    const glm::vec3& HalfExtents() const { return half_; }
    // Box axes in world space (unit length).
    const glm::vec3& Axis(int i) const { return axes_[i]; }

    Aabb Bounds() const;
    bool IsFinite() const;

    // Equal bit for bit: every test answers the same for both.
    bool SameAs(const WorldShape& other) const;

    // Shapes that touch overlap.
    bool Overlaps(const WorldShape& other) const;

    // First point where the ray (direction of unit length) enters the shape
    // within maxDistance. A ray that starts inside hits at distance 0 with the
    // normal facing back along the ray.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                 glm::vec3& normal) const;

private:
    bool IsRound() const { return kind_ != Kind::Box; }
    // Squared distance from the segment [p, q] to the box.
    float SegmentDistanceSquared(const glm::vec3& p, const glm::vec3& q) const;
    bool BoxOverlapsBox(const WorldShape& other) const;
    bool RaycastRound(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                      glm::vec3& normal) const;
    bool RaycastBox(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                    glm::vec3& normal) const;

    Kind kind_ = Kind::Sphere;
    glm::vec3 center_{0.0f};
    float radius_ = 0;
    glm::vec3 a_{0.0f}, b_{0.0f};
    glm::vec3 half_{0.0f};
    glm::vec3 axes_[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

} // namespace Platform
