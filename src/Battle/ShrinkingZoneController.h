#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Vorad::Actors {
class Actor;
}
namespace Vorad::Buffs {
class FogZoneBuff;
}

namespace Vorad {

class FogDamageZone;

// The four fog walls of a battle map. They wait hidden until the round starts
// the zone, then close in from their first spacing to finalSize over what is
// left of the round. Whoever stands in any wall takes fog damage until out of
// all of them; the player's champion going in and out is told to the HUD.
class ShrinkingZoneController : public Platform::Component, public IUpdatable {
public:
    static constexpr float DefaultZoneDamage = 5.0f;
    static constexpr float DefaultZoneDamageInterval = 3.0f;
    static constexpr float DefaultFinalSize = 60.0f;

    // The walls close in over the round's remaining time from now.
    void StartShrinking();
    // The walls stay where they are and every fog buff ends.
    void StopShrinking();

    // Wall contacts: an actor's body came into or left one wall.
    void OnActorEnterZone(Actors::Actor* actor);
    void OnActorExitZone(Actors::Actor* actor);
    // Ends every fog buff and forgets who was inside.
    void ResetAllZones();

    bool IsShrinking() const { return isShrinking; }
    float InitialSize() const { return initialSize; }
    float CurrentSize() const { return currentSize; }
    float ShrinkDuration() const { return shrinkDuration; }
    // How many walls the actor is inside (0 when it is not in the fog).
    int ZoneCount(const Actors::Actor* actor) const;
    // Whether a point lies at least margin inside the walls; anywhere does
    // while the fog is not out.
    bool IsClearOfFog(const glm::vec3& point, float margin = 0) const;
    // The actor's running fog buff, if any. A share: the zone and the actor
    // both let go of a buff once it ends.
    std::shared_ptr<Buffs::FogZoneBuff> FogBuffOf(const Actors::Actor* actor) const;

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

    // Scene data.
    float zoneDamage = DefaultZoneDamage;
    float zoneDamageInterval = DefaultZoneDamageInterval;
    float finalSize = DefaultFinalSize;
    Platform::Ref<FogDamageZone> leftFog;
    Platform::Ref<FogDamageZone> rightFog;
    Platform::Ref<FogDamageZone> topFog;
    Platform::Ref<FogDamageZone> bottomFog;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MeasureInitialSize();
    void PlaceWalls(float size);

    // Keyed by instance id: a destroyed actor's address may be reused.
    std::map<uint64_t, int> actorZoneCounts;
    std::map<uint64_t, std::shared_ptr<Buffs::FogZoneBuff>> actorBuffs;
    float initialSize = 0;
    float currentSize = 0;
    float timer = 0;
    bool isShrinking = false;
    float shrinkDuration = 0;
    bool measured = false;
    bool registered = false;
};

} // namespace Vorad
