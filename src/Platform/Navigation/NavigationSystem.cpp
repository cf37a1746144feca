/*
 * Steps navigation once per engine update. The mesh refreshes first, then obstacle changes are
 * passed to it and applied, and the crowd moves last over the result. Obstacles that carve live in
 * the mesh under a handle kept on the obstacle itself; the others become circles rebuilt for the
 * crowd on each step. One instance is made on demand, bound to the current engine and dropped on a
 * process reset.
 */
#include "Platform/Navigation/NavigationSystem.h"

#include <algorithm>
#include <memory>

#include "Platform/Engine.h"
#include "Platform/Navigation/NavMeshObstacle.h"
#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {
std::unique_ptr<NavigationSystem> g_instance;
} // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
    // Also at process exit, where the owner goes without a reset.
    if (current_ == this) current_ = nullptr;
}

NavigationSystem& NavigationSystem::Create() {
    // A static initialiser runs once, so the reset hook is registered a single time even when
    // Create runs again after a reset.
    static const bool registered = [] {
        ProcessStatics::OnReset([] {
            // Cleared first, so that Existing already answers null while the instance is being
            // destroyed.
            current_ = nullptr;
            g_instance.reset();
        });
        return true;
    }();
    (void)registered;
    if (!g_instance) {
        g_instance = std::make_unique<NavigationSystem>();
        current_ = g_instance.get();
    }
    g_instance->Attach();
    return *g_instance;
}

void NavigationSystem::Attach() {
    Engine* engine = Engine::Current();
    // Without an engine nothing is registered, and a later call can still attach. Adding the same
    // engine twice would step the world twice a frame.
    if (!engine || engine == engine_) return;
    engine_ = engine;
    engine->AddSystem(SystemPhase::AfterUpdate, 0, [this](float deltaTime) { Tick(deltaTime); });
}

void NavigationSystem::Tick(float deltaTime) {
    mesh_.Refresh();
    SyncObstacles();
    mesh_.ApplyObstacleChanges();
    crowd_.Tick(mesh_, deltaTime, circles_);
}

void NavigationSystem::AddObstacle(NavMeshObstacle* obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), obstacle) != obstacles_.end()) return;
    // Creation order, whatever order they were enabled in.
    auto at = std::upper_bound(
        obstacles_.begin(), obstacles_.end(), obstacle,
        [](const NavMeshObstacle* a, const NavMeshObstacle* b) { return a->InstanceID() < b->InstanceID(); });
    obstacles_.insert(at, obstacle);
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle* obstacle) {
    auto it = std::find(obstacles_.begin(), obstacles_.end(), obstacle);
    if (it != obstacles_.end()) obstacles_.erase(it);
    // Checked even for an obstacle that was not listed. Zeroing the handle makes a later enable
    // carve afresh instead of updating a carve that is gone.
    if (obstacle->handle_) {
        mesh_.RemoveObstacle(obstacle->handle_);
        obstacle->handle_ = 0;
    }
}

void NavigationSystem::SyncObstacles() {
    circles_.clear();
    for (NavMeshObstacle* o : obstacles_) {
        const NavObstacleVolume v = o->WorldVolume();
        if (!o->carve) {
            // Carving was switched off since the last step, so the hole must go before the
            // obstacle counts as a circle.
            if (o->handle_) {
                mesh_.RemoveObstacle(o->handle_);
                o->handle_ = 0;
            }
            // A box gets the circle through its corners, which holds at any yaw: half extents of 3
            // and 4 give a radius of 5.
            const float r = v.shape == NavMeshObstacleShape::Cylinder
                                ? v.radius
                                : glm::length(glm::vec2(v.halfExtents.x, v.halfExtents.z));
            circles_.push_back(NavCrowd::StaticCircle{v.center, r});
            continue;
        }
        if (!o->handle_) {
            o->handle_ = mesh_.AddObstacle(v);
            o->carved_ = v;
            continue;
        }
        // Compared with the volume last sent to the mesh, not last step's, so slow drift adds up:
        // with a threshold of 0.1, steps of 0.04 recarve on the third.
        const NavObstacleVolume& c = o->carved_;
        const bool moved = glm::length(v.center - c.center) > o->moveThreshold || std::abs(v.yaw - c.yaw) > 1e-3f ||
                           glm::length(v.halfExtents - c.halfExtents) > 1e-3f ||
                           std::abs(v.radius - c.radius) > 1e-3f || std::abs(v.height - c.height) > 1e-3f ||
                           v.shape != c.shape;
        if (moved) {
            mesh_.UpdateObstacle(o->handle_, v);
            o->carved_ = v;
        }
    }
}

} // namespace Platform
