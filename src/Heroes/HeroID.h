#pragma once

#include "DataBanks/DataBankItemID.h"
#include "Heroes/HeroBank.h"

namespace Vorad::Heroes {

// A reference to a hero by id, stored as the bare id.
class HeroID : public DataBanks::DataBankItemID<HeroBank, HeroConfig> {
public:
    using DataBankItemID::DataBankItemID;
};

} // namespace Vorad::Heroes
