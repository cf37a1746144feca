#include "Battle/FogDamageZone.h"

#include "Actors/Actor.h"
#include "Battle/ShrinkingZoneController.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(FogDamageZone);

void FogDamageZone::Serialize(Platform::FieldReader& r) { r("zoneController", zoneController); }

Actors::Actor* FogDamageZone::ActorOf(Platform::Collider* collider) {
    // Not GetComponentInParent: a champion's joining zone is a child of its
    // body and would count the champion twice.
    if (!collider || !collider->gameObject()) return nullptr;
    return collider->gameObject()->GetComponent<Actors::Actor>();
}

void FogDamageZone::OnTriggerEnter(Platform::Collider* other) {
    auto* zone = zoneController.Get();
    Actors::Actor* actor = ActorOf(other);
    if (zone && actor) zone->OnActorEnterZone(actor);
}

void FogDamageZone::OnTriggerExit(Platform::Collider* other) {
    auto* zone = zoneController.Get();
    Actors::Actor* actor = ActorOf(other);
    if (zone && actor) zone->OnActorExitZone(actor);
}

void FogDamageZone::StopZone() {
    if (auto* zone = zoneController.Get()) zone->ResetAllZones();
}

void FogDamageZone::OnDisable() {
    // A switched-off wall hears no exits for those inside, so nobody may stay counted.
    StopZone();
}

} // namespace Vorad
