#pragma once

#include <vector>

#include "Platform/Engine.h"
#include "Platform/Navigation/NavCrowd.h"
#include "Platform/Navigation/NavMesh.h"

namespace Platform {

class NavMeshObstacle;

// The navigation of the world: the current mesh, the crowd of agents and the
// obstacles, stepped once a frame after Update with scaled time.
class NavigationSystem {
public:
    NavigationSystem();
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Created on first use; an engine shutdown discards it. Agents ask for it
    // millions of times a round, so the settled case stays inline.
    static NavigationSystem& Instance() {
        NavigationSystem* system = current_;
        if (system && system->engine_ == Engine::Current()) return *system;
        return Create();
    }
    // Null before first use: what components leaving the world call.
    static NavigationSystem* Existing() { return current_; }

    NavMesh& Mesh() { return mesh_; }
    NavCrowd& Crowd() { return crowd_; }

    // One step: rebuild if the scene geometry changed, carve what obstacles did,
    // move the agents.
    void Tick(float deltaTime);

    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);

private:
    // First use, or a new engine to step with.
    static NavigationSystem& Create();
    void Attach();
    void SyncObstacles();

    NavMesh mesh_;
    NavCrowd crowd_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavCrowd::StaticCircle> circles_;
    Engine* engine_ = nullptr;

    // The owned instance, mirrored for the inline path.
    static inline NavigationSystem* current_ = nullptr;
};

} // namespace Platform
