#pragma once

#include "Configuration/PerkBank.h"
#include "DataBanks/DataBankItemID.h"

namespace Vorad::Configuration {

// A reference to a perk by id, stored as the bare id.
class PerkID : public DataBanks::DataBankItemID<PerkBank, PerkConfig> {
public:
    using DataBankItemID::DataBankItemID;
};

} // namespace Vorad::Configuration
