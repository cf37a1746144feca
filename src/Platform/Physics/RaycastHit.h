#pragma once

#include <glm/glm.hpp>

namespace Platform {

class Collider;

// One ray hit; collider is valid for the current call only.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
};

} // namespace Platform
