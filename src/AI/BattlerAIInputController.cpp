/*
 * Steers a battler toward its slot beside its champion. Joining, the end of an attack and each
 * update with the champion on the move lead to MoveToChampion, which gets the slot from
 * FormationPoint, starts or stops the catch-up buff by distance, and sets the destination. The
 * buff and the mesh polygon hint are kept from call to call. Awake looks up the battler; without
 * one no order is given.
 */
#include "AI/BattlerAIInputController.h"

#include <cstring>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Buffs/MovementSpeedBuff.h"
#include "Platform/FieldReader.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshHit.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::AI {

PLATFORM_REGISTER_COMPONENT(BattlerAIInputController);

namespace {
constexpr float CatchUpCoefficient = 0.5f;
}

void BattlerAIInputController::Serialize(Platform::FieldReader& r) {
    AIInputControllerBase::Serialize(r);
    r.Optional("maxAccelerationDistance", maxAccelerationDistance);
    // With a negative limit any distance would exceed it, and the buff would never be stopped by
    // catching up.
    if (maxAccelerationDistance < 0) r.FailAt(r.ChildPath("maxAccelerationDistance"), "a distance cannot be negative");
}

void BattlerAIInputController::Awake() {
    AIInputControllerBase::Awake();
    battler = GetComponent<Actors::BattlerActor>();
}

glm::vec3 BattlerAIInputController::FormationPoint() const {
    Actors::BattlerActor* b = battler.Get();
    return b ? FormationPoint(b->GetChampion()) : transform()->Position();
}

glm::vec3 BattlerAIInputController::FormationPoint(Actors::ChampionActor* champion) const {
    Actors::BattlerActor* b = battler.Get();
    if (!b) return transform()->Position();
    glm::vec3 point = b->transform()->Position();
    if (champion) {
        Platform::Transform* t = champion->transform();
        point = t->Position() + t->Rotation() * b->OffsetChampionPosition();
    }
    Platform::NavMesh& mesh = Platform::NavMesh::Current();
    // As the sample would: a mesh built again shows in its revision.
    mesh.Refresh();
    // A champion standing still asks for the same slot frame after frame: while the
    // polygons stand, the answer for the same point and hint is the one found last.
    FormationSample& last = formationSample;
    const uint64_t revision = mesh.Revision();
    // The hint must match too. If a first sample from hint 0 lands on polygon 7, the second call
    // samples again from 7, and the third reuses that answer. Comparing bytes means any change of
    // the point, however small, is sampled anew.
    if (last.known && last.revision == revision && last.hint == formationPolygon &&
        std::memcmp(&last.asked, &point, sizeof point) == 0) {
        formationPolygon = last.polygon;
        return last.point;
    }
    last.known = true;
    last.revision = revision;
    last.hint = formationPolygon;
    last.asked = point;
    Platform::NavMeshHit hit;
    // On a miss the raw point and the old hint stand, and that answer is remembered like a hit.
    if (mesh.SamplePosition(point, MaxSampleDistance, hit, formationPolygon)) {
        point = hit.position;
        formationPolygon = hit.polygon;
    }
    last.point = point;
    last.polygon = formationPolygon;
    return point;
}

void BattlerAIInputController::MoveToChampion() {
    Actors::BattlerActor* b = battler.Get();
    if (b) MoveToChampion(b->GetChampion());
}

void BattlerAIInputController::MoveToChampion(Actors::ChampionActor* champion) {
    Actors::BattlerActor* b = battler.Get();
    if (!b) return;
    const glm::vec3 point = FormationPoint(champion);
    // With the default limit of 2, a battler 2.5 from its slot gets the buff; at 2 or nearer it is
    // stopped.
    if (glm::distance(b->transform()->Position(), point) > maxAccelerationDistance) {
        if (!movementSpeedBuff) {
            auto buff = std::make_shared<Buffs::MovementSpeedBuff>(CatchUpCoefficient);
            movementSpeedBuff = buff;
            // A plain pointer, because capturing the shared one would make the buff keep itself
            // alive through its own handler.
            Buffs::Buff* raw = buff.get();
            // The buff may end on its own (the battler's buffs are all stopped
            // when it goes); a new one may start after that.
            buff->Ended.Subscribe(this, [this, raw] {
                if (movementSpeedBuff.get() == raw) movementSpeedBuff.reset();
            });
            b->AddBuff(buff);
        }
    } else if (movementSpeedBuff) {
        // Moved out before Stop, so the Ended handler finds the member already empty, while the
        // local pointer keeps the buff alive during the call.
        std::shared_ptr<Buffs::Buff> buff = std::move(movementSpeedBuff);
        movementSpeedBuff.reset();
        buff->Stop();
    }
    SetDestination(point);
}

void BattlerAIInputController::UpdateInput() {
    AIInputControllerBase::UpdateInput();
    Actors::BattlerActor* b = battler.Get();
    if (!b || isAttackMode || b->TeamID() == 0 || b->IsDead()) return;
    // While the champion stands still the battler finishes its last order.
    Actors::ChampionActor* champion = b->GetChampion();
    Actors::ActorInputController* championInput = champion ? champion->InputController() : nullptr;
    if (championInput && championInput->IsMoving()) MoveToChampion(champion);
}

void BattlerAIInputController::OnJoined() { MoveToChampion(); }

// Sends the battler back at once, since UpdateInput gives no order while the champion stands
// still.
void BattlerAIInputController::OnAttackEnded() {
    AIInputControllerBase::OnAttackEnded();
    isAttackMode = false;
    MoveToChampion();
}

} // namespace Vorad::AI
