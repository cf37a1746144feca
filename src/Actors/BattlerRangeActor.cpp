/*
 * Reads the inherited ranged fields, then the optional switch that IsAttackEnabled() returns, so a
 * template can turn the attack off.
 */
#include "Actors/BattlerRangeActor.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BattlerRangeActor);

void BattlerRangeActor::Serialize(Platform::FieldReader& r) {
    RangeAttackActor::Serialize(r);
    r.Optional("isAttackEnabled", isAttackEnabled);
}

} // namespace Vorad::Actors
