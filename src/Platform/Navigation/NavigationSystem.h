#pragma once

#include <vector>

#include "Platform/Navigation/NavCrowd.h"
#include "Platform/Navigation/NavMesh.h"

namespace Platform {

class Engine;
class NavMeshObstacle;

// The navigation of the world: the current mesh, the crowd of agents and the
// obstacles, stepped once a frame after Update with scaled time.
class NavigationSystem {
public:
    NavigationSystem();
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Created on first use; an engine shutdown discards it.
    static NavigationSystem& Instance();
    // Null before first use: what components leaving the world call.
    static NavigationSystem* Existing();

    NavMesh& Mesh() { return mesh_; }
    NavCrowd& Crowd() { return crowd_; }

    // One step: rebuild if the scene geometry changed, carve what obstacles did,
    // move the agents.
    void Tick(float deltaTime);

    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);

private:
    void Attach();
    void SyncObstacles();

    NavMesh mesh_;
    NavCrowd crowd_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavCrowd::StaticCircle> circles_;
    Engine* engine_ = nullptr;
};

} // namespace Platform
