#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

// One box of navigation input in world space: ground to walk on, or a wall or
// obstacle that cuts the walkable area out of whatever lies below it.
struct NavMeshBox {
    // Maps the unit cube centred on the origin (corners at ±0.5) to world space.
    glm::mat4 transform{1.0f};
    bool walkable = true;
    // Named in build messages.
    std::string name;

    static NavMeshBox Make(const glm::vec3& center, const glm::vec3& size, bool walkable,
                           const glm::quat& rotation = glm::quat(1, 0, 0, 0), std::string name = {}) {
        NavMeshBox box;
        // A value-initialised quaternion ({}) is all zeros: read it as no rotation.
        const glm::quat turn = glm::dot(rotation, rotation) > 1e-12f ? glm::normalize(rotation) : glm::quat(1, 0, 0, 0);
        box.transform =
            glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(turn) * glm::scale(glm::mat4(1.0f), size);
        box.walkable = walkable;
        box.name = std::move(name);
        return box;
    }
};

} // namespace Platform
