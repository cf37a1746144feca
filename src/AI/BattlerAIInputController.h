#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "AI/AIInputControllerBase.h"

namespace Vorad::Buffs {
class Buff;
}

namespace Vorad::AI {

// Keeps a battler in its formation slot around its champion: while the
// champion moves the battler walks to its slot, sped up while it lags behind.
// A free battler stands still; fighting is the battler's own business, which
// suspends following through isAttackMode.
class BattlerAIInputController : public AIInputControllerBase {
public:
    static constexpr float MaxSampleDistance = 3.0f;
    // While the champion walks, the slot is sent again once it has moved this far
    // (or the agent's way went elsewhere): a new destination costs a path query.
    static constexpr float SlotResendDistance = 0.5f;
    // ... or, when the battler is far from it, this share of that distance.
    static constexpr float SlotResendShare = 0.2f;

    // The battler has joined a team: take the slot at once.
    void OnJoined();
    void OnAttackEnded() override;
    void UpdateInput() override;
    void Serialize(Platform::FieldReader& r) override;

    // The catch-up buff while it is active.
    Buffs::Buff* MovementSpeedBuff() const { return movementSpeedBuff.get(); }
    // The battler's slot: the champion's position plus the rotated offset,
    // snapped onto the navigation mesh when the mesh is near.
    glm::vec3 FormationPoint() const;

    float maxAccelerationDistance = 2;

protected:
    void Awake() override;

private:
    // The slot before it is snapped onto the mesh.
    glm::vec3 SlotPoint() const;
    void MoveToChampion(bool force);
    void UpdateCatchUp(float distanceToSlot);

    Platform::Ref<Actors::BattlerActor> battler;
    std::shared_ptr<Buffs::Buff> movementSpeedBuff;
    bool slotSent = false;
    glm::vec3 sentSlot{0.0f};        // the slot as last sent, before snapping
    glm::vec3 sentDestination{0.0f}; // and where it was snapped to
};

} // namespace Vorad::AI
