/*
 * Reads the shared actor statistics, then the optional player template.
 */
#include "Actors/ChampionConfig.h"

namespace Vorad::Actors {

void ChampionConfig::Serialize(Platform::FieldReader& r) {
    ActorConfig::Serialize(r);
    r.Optional("playerPrefab", playerPrefab);
}

} // namespace Vorad::Actors
