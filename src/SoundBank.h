#pragma once

#include "DataBanks/DataBank.h"
#include "SoundConfig.h"

namespace Vorad {

// The sound catalogue, "DataBanks/SoundBank".
class SoundBank : public DataBanks::DataBank<SoundBank, SoundConfig> {};

} // namespace Vorad
