/*
 * Forwards each static call to the single PhysicsWorld and keeps no state of its own. Get creates
 * the world on first use and hooks it to the current engine, so even reading the cell size brings
 * it into being.
 */
#include "Platform/Physics/Physics.h"

#include "Platform/Physics/PhysicsWorld.h"

namespace Platform {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool includeTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit, includeTriggers);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                        std::vector<RaycastHit>& hits, bool includeTriggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, hits, includeTriggers);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                           bool includeTriggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, out, includeTriggers);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask, bool includeTriggers) {
    return PhysicsWorld::Get().CheckSphere(center, radius, layerMask, includeTriggers);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

// Runs the same Step as the engine's fixed step, so listeners are called before this returns.
// Asked for from within a listener, the step is skipped with a warning.
void Physics::Simulate() { PhysicsWorld::Get().Step(); }

float Physics::CellSize() { return PhysicsWorld::Get().CellSize(); }

void Physics::SetCellSize(float size) { PhysicsWorld::Get().SetCellSize(size); }

} // namespace Platform
