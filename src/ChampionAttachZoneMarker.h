#pragma once

#include "Platform/Component.h"

namespace Vorad {
namespace Actors {
class Actor;
class ChampionActor;
} // namespace Actors

// On a champion's joining-zone trigger volume: who the zone belongs to.
class ChampionAttachZoneMarker : public Platform::Component {
public:
    Actors::ChampionActor* ChampionActor() const;
    void Serialize(Platform::FieldReader& r) override;

    // The champion's actor; anything that is not a live champion reads as none.
    Platform::Ref<Actors::Actor> championActor;
};

} // namespace Vorad
