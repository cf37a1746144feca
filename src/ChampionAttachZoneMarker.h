#pragma once

#include "Platform/Component.h"

namespace Vorad {
namespace Actors {
class ChampionActor;
}

// On a champion's joining-zone trigger volume: who the zone belongs to.
class ChampionAttachZoneMarker : public Platform::Component {
public:
    Actors::ChampionActor* ChampionActor() const;
    void Serialize(Platform::FieldReader& r) override;

    Platform::Ref<Actors::ChampionActor> championActor;
};

} // namespace Vorad
