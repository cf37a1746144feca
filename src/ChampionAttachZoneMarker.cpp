/*
 * Resolves a zone's stored reference to its champion, giving null when the reference is empty or
 * the actor is not a champion.
 */
#include "ChampionAttachZoneMarker.h"

#include "Actors/ChampionActor.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(ChampionAttachZoneMarker);

Actors::ChampionActor* ChampionAttachZoneMarker::ChampionActor() const {
    Actors::Actor* actor = championActor.Get();
    return actor ? actor->AsChampion() : nullptr;
}

void ChampionAttachZoneMarker::Serialize(Platform::FieldReader& r) { r("championActor", championActor); }

} // namespace Vorad
