#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "AI/AIInputControllerBase.h"

namespace Vorad::Actors {
class ChampionActor;
}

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
    void MoveToChampion();
    // The same with the battler's champion already looked up (the update has it).
    void MoveToChampion(Actors::ChampionActor* champion);
    glm::vec3 FormationPoint(Actors::ChampionActor* champion) const;

    Platform::Ref<Actors::BattlerActor> battler;
    std::shared_ptr<Buffs::Buff> movementSpeedBuff;
    // Where the last slot was found on the mesh: the next one is looked for from there.
    mutable uint32_t formationPolygon = 0;
    // The last slot sampled: the point asked, from which polygon, at which mesh
    // revision, and what the mesh answered.
    struct FormationSample {
        bool known = false;
        uint64_t revision = 0;
        uint32_t hint = 0;
        glm::vec3 asked{0.0f};
        glm::vec3 point{0.0f};
        uint32_t polygon = 0;
    };
    mutable FormationSample formationSample;
};

} // namespace Vorad::AI
