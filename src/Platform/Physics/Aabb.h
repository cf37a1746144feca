#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace Platform {

// World-space axis-aligned box; the broad phase bins colliders by it.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    // Touching boxes overlap, like touching shapes do.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool IsFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
               std::isfinite(max.y) && std::isfinite(max.z);
    }
    void Grow(const Aabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }

    // The part of the ray origin + t * direction, t in [tEnter, tExit], that lies
    // inside; invDirection holds 1 / direction per axis (infinite for zero).
    bool ClipRay(const glm::vec3& origin, const glm::vec3& invDirection, float& tEnter, float& tExit) const {
        for (int i = 0; i < 3; ++i) {
            if (std::isinf(invDirection[i])) {
                if (origin[i] < min[i] || origin[i] > max[i]) return false;
                continue;
            }
            float t0 = (min[i] - origin[i]) * invDirection[i];
            float t1 = (max[i] - origin[i]) * invDirection[i];
            if (t0 > t1) std::swap(t0, t1);
            tEnter = std::max(tEnter, t0);
            tExit = std::min(tExit, t1);
            if (tEnter > tExit) return false;
        }
        return true;
    }
};

} // namespace Platform
