#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Navigation/NavAvoidance.h"
#include "Platform/Navigation/NavBoundary.h"
#include "Platform/Navigation/NavCorridor.h"
#include "Platform/Navigation/NavPathStatus.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace Platform {

class NavMesh;
class NavMeshAgent;

// The agent manager: Detour's path corridor and obstacle-avoidance query driven
// with avoidance priorities, which Detour's own crowd lacks. Each step, agents in
// creation order follow their corridors, avoid only neighbours whose priority
// number is lower than or equal to their own, and are pushed apart the same way:
// the higher number gives way, equals share, 0 is never pushed. A step allocates
// nothing once the agents are in.
class NavCrowd {
public:
    // A non-carving obstacle: avoided by every agent, never pushed.
    struct StaticCircle {
        glm::vec3 center{0.0f};
        float radius = 0.5f;
    };

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places the agent at the mesh point nearest to its transform, if there is one
    // yet (else at a later step). Returns its slot.
    int Add(NavMeshAgent& agent, NavMesh& mesh);
    void Remove(int slot);
    int Count() const { return static_cast<int>(active_.size()); }

    void Tick(NavMesh& mesh, float deltaTime, std::span<const StaticCircle> obstacles);

    bool SetDestination(int slot, NavMesh& mesh, const glm::vec3& point);
    void ResetPath(int slot);
    bool Warp(int slot, NavMesh& mesh, const glm::vec3& point);
    void SetVelocity(int slot, const glm::vec3& velocity);

    glm::vec3 Velocity(int slot) const;
    glm::vec3 DesiredVelocity(int slot) const;
    glm::vec3 Destination(int slot) const;
    bool HasPath(int slot) const;
    NavPathStatus PathStatus(int slot) const;
    float RemainingDistance(int slot, NavMesh& mesh);
    bool IsOnMesh(int slot) const;

private:
    struct Agent;
    struct Walked;

    Agent* Get(int slot) const;
    bool Place(Agent& agent, NavMesh& mesh, const glm::vec3& point);
    bool Sync(Agent& agent, NavMesh& mesh);
    // Finds the polygon under the agent again after its tile was rebuilt.
    bool Refind(Agent& agent, NavMesh& mesh);
    bool Plan(Agent& agent, NavMesh& mesh);
    void CheckPath(Agent& agent, NavMesh& mesh, float deltaTime);
    static bool TargetValid(Agent& agent, const dtNavMeshQuery* query, const dtQueryFilter* filter, uint64_t revision);
    static bool PathValid(Agent& agent, dtNavMeshQuery* query, const dtQueryFilter* filter, uint64_t revision);
    void BuildGrid();
    void FindNeighbours(Agent& agent, int self);
    static bool Rewalk(Agent& agent, uint64_t revision);
    static void Remember(Agent& agent, uint64_t revision);
    static void KeepCorners(Agent& agent, bool shortcut);
    void Steer(Agent& agent, float deltaTime);
    void Avoid(Agent& agent, int index, std::span<const StaticCircle> obstacles);
    void Collide();
    void Write(Agent& agent, float deltaTime);

    std::vector<std::unique_ptr<Agent>> pool_;
    std::vector<int> free_;
    std::vector<int> active_;  // slots in creation order of their agents
    std::vector<Agent*> live_; // on the mesh this step, in the same order

    // Uniform grid over live agents for neighbour queries.
    float gridMin_[2] = {0, 0};
    float gridCell_ = 2.0f;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    std::vector<int> cellStart_;
    std::vector<int> cellOf_;
    // What the neighbour search reads of each agent, in the grid's order.
    struct Placed {
        float x, y, z;
        float height;
        int priority;
        int index; // in live_
    };
    std::vector<Placed> placed_;

    NavAvoidance avoidance_;
    uint32_t tick_ = 0; // steps taken, for sampling in turns
    NavBoundary::Walls walls_;
    NavCorridorMove corridorMove_;
    std::vector<uint32_t> path_;
    std::vector<float> straight_;
};

} // namespace Platform
