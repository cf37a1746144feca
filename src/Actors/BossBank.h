#pragma once

#include "Actors/BossActorConfig.h"
#include "DataBanks/DataBank.h"

namespace Vorad::Actors {

// The boss catalogue, "DataBanks/BossBank".
class BossBank : public DataBanks::DataBank<BossBank, BossActorConfig> {};

} // namespace Vorad::Actors
