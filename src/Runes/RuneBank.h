#pragma once

#include "DataBanks/DataBank.h"
#include "Runes/RuneConfig.h"

namespace Vorad::Runes {

// The rune catalogue, "DataBanks/RuneBank"; each spawn picks an entry uniformly.
class RuneBank : public DataBanks::DataBank<RuneBank, RuneConfig> {};

} // namespace Vorad::Runes
