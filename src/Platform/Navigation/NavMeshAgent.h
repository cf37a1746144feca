#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/Navigation/NavPathStatus.h"

namespace Platform {

// A unit that walks the current navigation mesh and moves its object's transform
// on the mesh surface. It follows a path to a destination, or moves at a velocity
// written each frame (joystick steering). Crowds resolve by avoidance priority:
// an agent gives way only to agents whose number is lower than or equal to its own,
// and is pushed only by those; priority 0 is never pushed. Disabling the component
// takes the agent out of the crowd and leaves its transform alone.
class NavMeshAgent : public Component {
public:
    static constexpr int kMinPriority = 0;
    static constexpr int kMaxPriority = 99;

    NavMeshAgent();
    ~NavMeshAgent() override;

    // Read every step; values out of range are clamped when used.
    float speed = 3.5f;          // top speed, m/s
    float acceleration = 8.0f;   // m/s², speeding up and braking
    float angularSpeed = 120.0f; // degrees/s the transform turns towards the movement
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f; // stops this far from the destination
    int avoidancePriority = 50;    // 0..99, lower wins
    bool autoBraking = true;       // slow down to stop at the destination
    bool updatePosition = true;    // write the transform's position
    bool updateRotation = true;    // turn the transform towards the movement

    void Serialize(FieldReader& reader) override;

    // Starts walking to the mesh point nearest to point; false when the agent is
    // disabled or off the mesh, or no mesh point is near point.
    bool SetDestination(const glm::vec3& point);
    // The point walked to (on the mesh), or the agent's position without a path.
    glm::vec3 Destination() const;
    void ResetPath();
    bool HasPath() const;
    NavPathStatus PathStatus() const;
    // Along the path to the destination; 0 without a path.
    float RemainingDistance() const;

    glm::vec3 Velocity() const;
    // Moves the agent at velocity from now on (walls stop it); without new writes it
    // brakes at its acceleration. A path stays, and is followed again after.
    void SetVelocity(const glm::vec3& velocity);
    // Where the agent wants to go this step, before avoidance.
    glm::vec3 DesiredVelocity() const;

    // Puts the agent at the mesh point nearest to position; false (nothing moves)
    // when none is near.
    bool Warp(const glm::vec3& position);
    bool IsOnNavMesh() const;
    bool IsStopped() const { return stopped_; }
    // A stopped agent keeps its path but does not walk it.
    void SetIsStopped(bool value) { stopped_ = value; }

    // Creation order: the crowd steps agents in it.
    uint64_t Order() const { return order_; }
    int CrowdSlot() const { return slot_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavCrowd;

    uint64_t order_;
    int slot_ = -1;
    bool stopped_ = false;

    // The crowd's last look for a destination's mesh point: asked for the same point
    // from the same polygon while the polygons stand, the mesh answers the same.
    struct DestinationLookup {
        bool known = false;
        uint64_t revision = 0;
        uint32_t hint = 0;
        float asked[3] = {};
        uint32_t ref = 0;
        float nearest[3] = {};
        bool inside = false;
    };
    DestinationLookup destinationLookup_;
};

} // namespace Platform
