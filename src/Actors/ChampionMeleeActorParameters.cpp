#include "Actors/ChampionMeleeActorParameters.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_TYPE(AdditionalActorConfigParameters, ChampionMeleeActorParameters);

void ChampionMeleeActorParameters::Serialize(Platform::FieldReader& r) {
    r("damageRange", damageRange);
    if (damageRange < 0) r.FailAt(r.ChildPath("damageRange"), "a strike distance cannot be negative");
}

} // namespace Vorad::Actors
