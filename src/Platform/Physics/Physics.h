#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Physics/Layers.h"
#include "Platform/Physics/RaycastHit.h"

namespace Platform {

class Collider;

// Queries against the enabled colliders. They see each collider as it was at
// the last sync (pose, layer, trigger flag): every fixed step, when it was
// enabled or one of its setters was called, or SyncTransforms; moving an object
// or changing its layer does not sync by itself. Triggers are left out unless
// includeTriggers is set. Odd arguments (zero or non-finite
// direction, negative radius) find nothing and are reported once in the log.
class Physics {
public:
    static constexpr uint32_t AllLayers = Layers::All;

    // Nearest hit along the ray within maxDistance (infinity allowed). A ray
    // starting inside a collider hits it at distance 0. Equal distances go to the
    // collider created first.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, bool includeTriggers = false);
    // Every hit, nearest first; hits is cleared first. Returns their number.
    static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                          std::vector<RaycastHit>& hits, bool includeTriggers = false);
    // Colliders touching the ball, in creation order; out is cleared first.
    static int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                             bool includeTriggers = false);
    static bool CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask, bool includeTriggers = false);

    // Reads every collider's pose now, for queries right after moving things.
    static void SyncTransforms();
    // Resolves trigger contacts now, as a fixed step does.
    static void Simulate();

    // Edge of the broad phase's cubic cells (default 4).
    static float CellSize();
    static void SetCellSize(float size);
};

} // namespace Platform
