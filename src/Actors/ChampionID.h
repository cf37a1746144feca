#pragma once

#include "Actors/ChampionBank.h"
#include "DataBanks/DataBankItemID.h"

namespace Vorad::Actors {

// A reference to a champion configuration by id, stored as the bare id.
class ChampionID : public DataBanks::DataBankItemID<ChampionBank, ChampionConfig> {
public:
    using DataBankItemID::DataBankItemID;
    friend bool operator==(const ChampionID& a, const ChampionID& b) { return a.ID() == b.ID(); }
};

} // namespace Vorad::Actors
