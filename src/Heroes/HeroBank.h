#pragma once

#include "DataBanks/DataBank.h"
#include "Heroes/HeroConfig.h"

namespace Vorad::Heroes {

// The hero catalogue, "DataBanks/HeroBank".
class HeroBank : public DataBanks::DataBank<HeroBank, HeroConfig> {};

} // namespace Vorad::Heroes
