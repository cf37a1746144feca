#pragma once

#include "Actors/EnemyActorConfig.h"
#include "DataBanks/DataBank.h"

namespace Vorad::Actors {

// The battler catalogue, "DataBanks/BattlerBank"; one entry per battler kind.
class BattlerBank : public DataBanks::DataBank<BattlerBank, EnemyActorConfig> {};

} // namespace Vorad::Actors
