#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/Navigation/NavObstacleVolume.h"

namespace Platform {

// Something standing in the agents' way. With carve on it cuts its shape out of the
// current mesh while it stands (paths go round it), following it when it moves
// farther than moveThreshold; without, agents steer round it. Disabling or
// destroying it gives the mesh back.
class NavMeshObstacle : public Component {
public:
    ~NavMeshObstacle() override;

    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    glm::vec3 center{0.0f}; // in the object's space
    glm::vec3 size{1.0f};   // box
    float radius = 0.5f;    // cylinder
    float height = 2.0f;    // cylinder
    bool carve = false;
    float moveThreshold = 0.1f;

    void Serialize(FieldReader& reader) override;
    // The shape in world space, upright, scaled by the object's scale.
    NavObstacleVolume WorldVolume() const;
    // Holds a hole in the mesh (from the next navigation step on).
    bool IsCarving() const { return handle_ != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    int handle_ = 0;
    NavObstacleVolume carved_;

    // The last volume and what it was made from: most obstacles stand still, and
    // the navigation step asks for every one of them each frame.
    struct VolumeKey {
        uint64_t stamp;
        glm::vec3 center, size;
        float radius, height;
        NavMeshObstacleShape shape;
        uint32_t unused; // no padding: keys are compared bytewise
    };
    mutable VolumeKey volumeKey_{};
    mutable NavObstacleVolume volume_;
    mutable bool volumeValid_ = false;
};

} // namespace Platform
