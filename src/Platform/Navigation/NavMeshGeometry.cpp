/*
 * Feeds a box on a game object into the current navigation mesh while the component is enabled.
 * WorldBox works the box out from the transform at each call, and nothing is cached here.
 */
#include "Platform/Navigation/NavMeshGeometry.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavigationSystem.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(NavMeshGeometry);

void NavMeshGeometry::Serialize(FieldReader& r) {
    r.Optional("size", size).Optional("center", center).Optional("walkable", walkable);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] < 0.0f) r.FailAt(r.ChildPath("size"), "sizes must not be negative");
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(center[i])) r.FailAt(r.ChildPath("center"), "must be finite");
}

NavMeshBox NavMeshGeometry::WorldBox() const {
    NavMeshBox box;
    // Applied from right to left: the unit cube is scaled, moved to center, then taken to world
    // space. A size.y of 2 with a center.y of 1 spans 0 to 2 in the object's space.
    box.transform =
        transform()->LocalToWorldMatrix() * glm::translate(glm::mat4(1.0f), center) * glm::scale(glm::mat4(1.0f), size);
    box.walkable = walkable;
    box.name = gameObject()->Name();
    return box;
}

// Runs whether or not OnDisable came first, so RemoveGeometry may be handed a geometry already
// taken out.
NavMeshGeometry::~NavMeshGeometry() {
    if (auto* system = NavigationSystem::Existing()) system->Mesh().RemoveGeometry(this);
}

void NavMeshGeometry::OnEnable() { NavMesh::Current().AddGeometry(this); }

void NavMeshGeometry::OnDisable() {
    if (auto* system = NavigationSystem::Existing()) system->Mesh().RemoveGeometry(this);
}

} // namespace Platform
