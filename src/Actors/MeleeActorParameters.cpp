/*
 * Reads the required strike distance and rejects a negative one; zero is allowed.
 */
#include "Actors/MeleeActorParameters.h"

namespace Vorad::Actors {

void MeleeActorParameters::Serialize(Platform::FieldReader& r) {
    r("damageRange", damageRange);
    if (damageRange < 0) r.FailAt(r.ChildPath("damageRange"), "a strike distance cannot be negative");
}

} // namespace Vorad::Actors
