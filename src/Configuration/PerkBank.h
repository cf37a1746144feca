#pragma once

#include "Configuration/PerkConfig.h"
#include "DataBanks/DataBank.h"

namespace Vorad::Configuration {

// The perk catalogue, "DataBanks/PerkBank"; perks are drawn in its order.
class PerkBank : public DataBanks::DataBank<PerkBank, PerkConfig> {};

} // namespace Vorad::Configuration
