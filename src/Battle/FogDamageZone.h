#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/Physics/ITriggerListener.h"

namespace Vorad::Actors {
class Actor;
}

namespace Vorad {

class ShrinkingZoneController;

// One fog wall: a trigger volume that tells its zone which actors come in and
// go out. Only an actor's own body counts, not the zones it carries around.
class FogDamageZone : public Platform::Component, public Platform::ITriggerListener {
public:
    // Forgets everyone inside: the zone ends their fog buffs.
    void StopZone();

    // The actor whose body is this collider, if any.
    static Actors::Actor* ActorOf(Platform::Collider* collider);

    void OnTriggerEnter(Platform::Collider* other) override;
    void OnTriggerExit(Platform::Collider* other) override;
    void Serialize(Platform::FieldReader& r) override;

    // Scene data.
    Platform::Ref<ShrinkingZoneController> zoneController;

protected:
    void OnDisable() override;
};

} // namespace Vorad
