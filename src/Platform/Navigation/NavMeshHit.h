#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace Platform {

// A point found on the navigation mesh: the nearest point of a sample, or where a
// ray along the mesh met its edge.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    // Up for samples; the wall's outward normal (horizontal) for ray hits.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // The mesh polygon of a sample (an id valid until the mesh changes), to start
    // the next sample nearby from.
    uint32_t polygon = 0;
    bool hit = false;
};

} // namespace Platform
