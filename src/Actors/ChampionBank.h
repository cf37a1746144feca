#pragma once

#include "Actors/ChampionConfig.h"
#include "DataBanks/DataBank.h"

namespace Vorad::Actors {

// The champion catalogue, "DataBanks/ChampionBank"; one entry per hero, same id.
class ChampionBank : public DataBanks::DataBank<ChampionBank, ChampionConfig> {};

} // namespace Vorad::Actors
