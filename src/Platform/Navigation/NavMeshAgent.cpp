/*
 * Ties an agent component to the crowd of the navigation system and passes its calls on by slot.
 * Enabling takes a slot, disabling or destroying gives it back, and -1 stands for no crowd, in
 * which case queries return a neutral value and commands do nothing. Path, velocity and status are
 * asked of the crowd, which does the walking.
 */
#include "Platform/Navigation/NavMeshAgent.h"

#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/Navigation/NavCrowd.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavigationSystem.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(NavMeshAgent);

namespace {
// Only counts up, so an agent created later has a higher order, and a destroyed agent's number is
// not used again.
uint64_t g_nextOrder = 1;

// An agent in a crowd joined it through the system, which is there until a reset
// drops it with its crowd; asked many times a frame, so not made again on the way.
NavigationSystem* Joined(int slot) { return slot >= 0 ? NavigationSystem::Existing() : nullptr; }
} // namespace

NavMeshAgent::NavMeshAgent() : order_(g_nextOrder++) {}

// Does nothing when OnDisable has already cleared the slot. Existing() can give null after a
// reset; the crowd went with its system then, and only the slot is left to clear.
NavMeshAgent::~NavMeshAgent() {
    if (slot_ < 0) return;
    if (auto* system = NavigationSystem::Existing()) system->Crowd().Remove(slot_);
    slot_ = -1;
}

void NavMeshAgent::Serialize(FieldReader& r) {
    r.Optional("speed", speed)
        .Optional("acceleration", acceleration)
        .Optional("angularSpeed", angularSpeed)
        .Optional("radius", radius)
        .Optional("height", height)
        .Optional("stoppingDistance", stoppingDistance)
        .Optional("avoidancePriority", avoidancePriority)
        .Optional("autoBraking", autoBraking)
        .Optional("updatePosition", updatePosition)
        .Optional("updateRotation", updateRotation);
    // Finiteness is tested on its own because NaN < min is false and would pass. A min of 0 lets 0
    // through, while the 0.001 for radius and height turns 0 away.
    auto check = [&](const char* key, float value, float min) {
        if (!std::isfinite(value) || value < min)
            r.FailAt(r.ChildPath(key), std::string("must be ") + (min > 0 ? "positive" : "at least 0"));
    };
    check("speed", speed, 0.0f);
    check("acceleration", acceleration, 0.0f);
    check("angularSpeed", angularSpeed, 0.0f);
    check("radius", radius, 0.001f);
    check("height", height, 0.001f);
    check("stoppingDistance", stoppingDistance, 0.0f);
    if (avoidancePriority < kMinPriority || avoidancePriority > kMaxPriority)
        r.FailAt(r.ChildPath("avoidancePriority"), "must be from 0 to 99");
}

void NavMeshAgent::OnEnable() {
    auto& system = NavigationSystem::Instance();
    slot_ = system.Crowd().Add(*this, system.Mesh());
}

void NavMeshAgent::OnDisable() {
    if (slot_ < 0) return;
    if (auto* system = NavigationSystem::Existing()) system->Crowd().Remove(slot_);
    slot_ = -1;
}

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
    NavigationSystem* system = Joined(slot_);
    return system && system->Crowd().SetDestination(slot_, system->Mesh(), point);
}

glm::vec3 NavMeshAgent::Destination() const {
    // A disabled agent answers with where it stands, so the distance from it to its destination
    // comes out as 0.
    if (slot_ < 0) return transform()->Position();
    // Dropped with its system, the agent is in no crowd: no destination there.
    NavigationSystem* system = Joined(slot_);
    return system ? system->Crowd().Destination(slot_) : glm::vec3(0.0f);
}

void NavMeshAgent::ResetPath() {
    if (slot_ >= 0) NavigationSystem::Instance().Crowd().ResetPath(slot_);
}

bool NavMeshAgent::HasPath() const { return slot_ >= 0 && NavigationSystem::Instance().Crowd().HasPath(slot_); }

NavPathStatus NavMeshAgent::PathStatus() const {
    return slot_ >= 0 ? NavigationSystem::Instance().Crowd().PathStatus(slot_) : NavPathStatus::Invalid;
}

// Also 0 while the agent is disabled, so 0 alone does not prove that it has arrived.
float NavMeshAgent::RemainingDistance() const {
    if (slot_ < 0) return 0.0f;
    auto& system = NavigationSystem::Instance();
    return system.Crowd().RemainingDistance(slot_, system.Mesh());
}

glm::vec3 NavMeshAgent::Velocity() const {
    NavigationSystem* system = Joined(slot_);
    return system ? system->Crowd().Velocity(slot_) : glm::vec3(0.0f);
}

// Dropped while the agent is disabled: the velocity is not kept for the next OnEnable.
void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (slot_ >= 0) NavigationSystem::Instance().Crowd().SetVelocity(slot_, velocity);
}

glm::vec3 NavMeshAgent::DesiredVelocity() const {
    return slot_ >= 0 ? NavigationSystem::Instance().Crowd().DesiredVelocity(slot_) : glm::vec3(0.0f);
}

// A disabled agent is refused and its transform is left as it is.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (slot_ < 0) return false;
    auto& system = NavigationSystem::Instance();
    return system.Crowd().Warp(slot_, system.Mesh(), position);
}

bool NavMeshAgent::IsOnNavMesh() const { return slot_ >= 0 && NavigationSystem::Instance().Crowd().IsOnMesh(slot_); }

} // namespace Platform
