#pragma once

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/Navigation/NavMeshBox.h"

namespace Platform {

// Static input of the navigation mesh: a box in the object's space, ground to
// walk on or a wall or obstacle that cuts the mesh. Enabled geometry of the loaded
// scenes is what the current mesh is built from.
class NavMeshGeometry : public Component {
public:
    ~NavMeshGeometry() override;

    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    bool walkable = true;

    void Serialize(FieldReader& reader) override;
    // The box in world space, through the object's transform.
    NavMeshBox WorldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
