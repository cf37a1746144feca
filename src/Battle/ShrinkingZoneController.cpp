/*
 * Moves four fog walls inward in a straight line over time and keeps one damage buff on an actor
 * however many walls it touches. StartShrinking fixes the duration and activates the object, after
 * which UpdateObject recomputes the size and PlaceWalls applies it. Wall contacts arrive
 * separately through OnActorEnterZone and OnActorExitZone, which share two maps, one counting
 * walls per actor and one holding its buff. ResetAllZones empties both maps when the zone stops or
 * is destroyed.
 */
#include "Battle/ShrinkingZoneController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "Actors/Actor.h"
#include "Actors/ChampionActor.h"
#include "Battle/FogDamageZone.h"
#include "Battle/LevelController.h"
#include "Buffs/FogZoneBuff.h"
#include "EventBus.h"
#include "GameParameters.h"
#include "Global.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "UpdateSystem.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(ShrinkingZoneController);

namespace {
// Dereferences actor unchecked, so callers rule out null first.
bool IsPlayerChampion(Actors::Actor* actor) {
    Actors::ChampionActor* champion = actor->AsChampion();
    return champion && champion->IsPlayerActor();
}
} // namespace

void ShrinkingZoneController::Serialize(Platform::FieldReader& r) {
    r.Optional("zoneDamage", zoneDamage)
        .Optional("zoneDamageInterval", zoneDamageInterval)
        .Optional("finalSize", finalSize)
        .Optional("leftFog", leftFog)
        .Optional("rightFog", rightFog)
        .Optional("topFog", topFog)
        .Optional("bottomFog", bottomFog);
    // The checks follow all the reads, so they cover defaults as well. NaN needs the isfinite test
    // because it compares false with everything and would pass a plain range check.
    if (!std::isfinite(zoneDamage) || zoneDamage < 0)
        r.FailAt(r.ChildPath("zoneDamage"), "fog damage must be a finite number, zero or more");
    if (!std::isfinite(zoneDamageInterval) || zoneDamageInterval <= 0)
        r.FailAt(r.ChildPath("zoneDamageInterval"), "the time between fog hits must be greater than 0 seconds");
    if (!std::isfinite(finalSize) || finalSize < 0)
        r.FailAt(r.ChildPath("finalSize"), "the closed zone's size must be a finite number, zero or more");
}

void ShrinkingZoneController::Start() {
    // Measured before the object is hidden, so InitialSize and the square layout are ready even if
    // the zone starts much later.
    MeasureInitialSize();
    // Hidden until the round starts the zone; a start before the first frame wins.
    if (!isShrinking) gameObject()->SetActive(false);
}

void ShrinkingZoneController::OnEnable() {
    // The flag pairs each registration with one removal; updates arrive only while the component
    // is enabled.
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void ShrinkingZoneController::OnDisable() {
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

// The actors hold shares of these buffs too, so they are stopped here, while the Ended listeners
// that capture this still point at a live zone.
void ShrinkingZoneController::OnDestroy() { ResetAllZones(); }

// Runs once, from Start or StartShrinking, whichever comes first: PlaceWalls overwrites the scene
// positions, so they can't be measured again later. Walls at x -50 and 50 and z 40 and -40 give
// width 100 and depth 80, hence size 100 with each wall 50 from the centre. A pair lacking a wall
// counts as 0.
void ShrinkingZoneController::MeasureInitialSize() {
    if (measured) return;
    measured = true;
    auto* left = leftFog.Get();
    auto* right = rightFog.Get();
    auto* top = topFog.Get();
    auto* bottom = bottomFog.Get();
    if (!left || !right || !top || !bottom)
        Platform::Log::Warning("Shrinking zone '", gameObject()->Name(),
                               "' lacks one of its four fog walls; the fog has a gap there");
    float width = 0, depth = 0;
    if (left && right) width = std::abs(right->transform()->LocalPosition().x - left->transform()->LocalPosition().x);
    if (top && bottom) depth = std::abs(top->transform()->LocalPosition().z - bottom->transform()->LocalPosition().z);
    // A rectangle as placed becomes a square of its larger side.
    initialSize = std::max(width, depth);
    if (finalSize > initialSize)
        Platform::Log::Warning("Shrinking zone '", gameObject()->Name(), "' starts at ", initialSize, " and ends at ",
                               finalSize, ": its walls move outward");
    PlaceWalls(initialSize);
}

// Positions are local to the zone object, and the two other coordinates of each wall become 0.
// currentSize is recorded even when walls are missing, since IsClearOfFog relies on it alone.
void ShrinkingZoneController::PlaceWalls(float size) {
    currentSize = size;
    const float half = size / 2;
    if (auto* wall = leftFog.Get()) wall->transform()->SetLocalPosition({-half, 0, 0});
    if (auto* wall = rightFog.Get()) wall->transform()->SetLocalPosition({half, 0, 0});
    if (auto* wall = topFog.Get()) wall->transform()->SetLocalPosition({0, 0, half});
    if (auto* wall = bottomFog.Get()) wall->transform()->SetLocalPosition({0, 0, -half});
}

void ShrinkingZoneController::StartShrinking() {
    MeasureInitialSize();
    if (auto* level = Global::LevelController()) {
        // Time already overrun counts as 0, which makes the next update close the walls fully.
        shrinkDuration = static_cast<float>(std::max<int64_t>(level->RemainingTime(), 0));
    } else {
        const auto* parameters = Global::GameParameters();
        shrinkDuration = parameters ? static_cast<float>(parameters->roundDuration) : 0.0f;
        Platform::Log::Warning("Shrinking zone '", gameObject()->Name(), "' started without a round; it closes over ",
                               shrinkDuration, " s");
    }
    // Set before activation: if Start has yet to run, it would hide the object again on finding
    // this false.
    isShrinking = true;
    gameObject()->SetActive(true);
}

void ShrinkingZoneController::StopShrinking() {
    isShrinking = false;
    for (auto* wall : {leftFog.Get(), rightFog.Get(), topFog.Get(), bottomFog.Get()})
        if (wall) wall->StopZone();
    // Also with no walls left to do it.
    ResetAllZones();
}

void ShrinkingZoneController::UpdateObject(UpdateLayer layer, float deltaTime) {
    (void)layer;
    if (!isShrinking) return;
    timer += deltaTime;
    // Nothing left of the round: the walls close at once.
    const float t = shrinkDuration > 0 ? std::clamp(timer / shrinkDuration, 0.0f, 1.0f) : 1.0f;
    // From size 100 to 60 over 120 s, a timer of 30 gives t = 0.25 and size 90, so the walls stand
    // 45 from the centre.
    PlaceWalls(initialSize + (finalSize - initialSize) * t);
    // Only the movement ends here; the object stays active and running fog buffs go on.
    if (t >= 1) isShrinking = false;
}

void ShrinkingZoneController::OnActorEnterZone(Actors::Actor* actor) {
    if (!actor || actor->IsDead() || actor->IsGone()) return;
    const uint64_t key = actor->InstanceID();
    // A missing entry starts at 0, so only the first wall touched gets past this line; further
    // walls just raise the count.
    if (++actorZoneCounts[key] != 1) return;

    auto buff = std::make_shared<Buffs::FogZoneBuff>(zoneDamageInterval, zoneDamage);
    // Stored before AddBuff, so that a buff ending during that call is still found and forgotten
    // by the listener below.
    actorBuffs[key] = buff;
    // The actor ends the buff itself when it is destroyed; forget it then.
    Buffs::FogZoneBuff* raw = buff.get();
    // Comparing with raw keeps a late Ended of an old buff from erasing a newer one held under the
    // same id.
    buff->Ended.Subscribe(this, [this, key, raw] {
        auto it = actorBuffs.find(key);
        if (it != actorBuffs.end() && it->second.get() == raw) actorBuffs.erase(it);
    });
    const bool player = IsPlayerChampion(actor);
    actor->AddBuff(buff);
    if (player) EventBus::PlayerFogEntered.Raise();
}

// Unlike entering, leaving is handled for dead actors too, so their counts are cleared. In a
// corner the count goes 1, 2 on the way in; the first exit leaves 1 and the buff runs on, the
// second reaches 0 and ends it.
void ShrinkingZoneController::OnActorExitZone(Actors::Actor* actor) {
    if (!actor) return;
    const uint64_t key = actor->InstanceID();
    auto count = actorZoneCounts.find(key);
    if (count == actorZoneCounts.end()) return;
    // Still inside the other wall where two of them overlap.
    if (--count->second > 0) return;
    actorZoneCounts.erase(count);
    if (auto it = actorBuffs.find(key); it != actorBuffs.end()) {
        // Removed from the map before Stop, whose Ended listener searches the same map; the local
        // share keeps the buff alive through the call.
        std::shared_ptr<Buffs::FogZoneBuff> buff = std::move(it->second);
        actorBuffs.erase(it);
        buff->Stop();
    }
    if (IsPlayerChampion(actor)) EventBus::PlayerFogExited.Raise();
}

void ShrinkingZoneController::ResetAllZones() {
    // Taken out first: stopping a buff raises Ended, which edits the map.
    auto buffs = std::move(actorBuffs);
    // A moved-from map has no guaranteed contents, hence the explicit clear. With the counts gone
    // as well, a later exit contact returns early and raises no event.
    actorBuffs.clear();
    actorZoneCounts.clear();
    for (auto& [key, buff] : buffs)
        if (buff) buff->Stop();
}

bool ShrinkingZoneController::IsClearOfFog(const glm::vec3& point, float margin) const {
    if (!gameObject()->ActiveInHierarchy()) return true;
    // The walls stand at half the size on each side, their fog reaching outward.
    const glm::vec3 local = transform()->InverseTransformPoint(point);
    // At size 90 with margin 5 the limit is 40: a local x of 39 is clear, exactly 40 is not. A
    // margin of half the size or more leaves no clear point.
    const float half = currentSize / 2 - margin;
    return std::abs(local.x) < half && std::abs(local.z) < half;
}

int ShrinkingZoneController::ZoneCount(const Actors::Actor* actor) const {
    if (!actor) return 0;
    auto it = actorZoneCounts.find(actor->InstanceID());
    return it == actorZoneCounts.end() ? 0 : it->second;
}

std::shared_ptr<Buffs::FogZoneBuff> ShrinkingZoneController::FogBuffOf(const Actors::Actor* actor) const {
    if (!actor) return nullptr;
    auto it = actorBuffs.find(actor->InstanceID());
    return it == actorBuffs.end() ? nullptr : it->second;
}

} // namespace Vorad
