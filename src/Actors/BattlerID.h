#pragma once

#include "Actors/BattlerBank.h"
#include "DataBanks/DataBankItemID.h"

namespace Vorad::Actors {

// A reference to a battler kind by id, stored as the bare id.
class BattlerID : public DataBanks::DataBankItemID<BattlerBank, EnemyActorConfig> {
public:
    using DataBankItemID::DataBankItemID;
};

} // namespace Vorad::Actors
