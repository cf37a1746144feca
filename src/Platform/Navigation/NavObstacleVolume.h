#pragma once

#include <glm/glm.hpp>

#include "Platform/Navigation/NavMeshObstacleShape.h"

namespace Platform {

// The world-space volume of an obstacle, upright: boxes turn about the vertical
// axis only, as the tile cache carves them.
struct NavObstacleVolume {
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f}; // box
    float yaw = 0.0f;            // box, radians about +Y
    float radius = 0.5f;         // cylinder
    float height = 1.0f;         // cylinder, centred on center
};

} // namespace Platform
