#pragma once

#include <vector>

#include "Configuration/PlayerConfigurationSet.h"
#include "Platform/FieldReader.h"

namespace Vorad::Configuration {

class PerkConfig;

// The perk choices of one round, in offer order. Lives only for the round.
class PlayerConfiguration {
public:
    const std::vector<PlayerConfigurationSet>& SetList() const { return setList; }
    // The set to pick into; sets are only ever appended, so a reference stays
    // valid until the next AddSet or ClearList.
    PlayerConfigurationSet& SetAt(size_t index) { return setList.at(index); }

    void AddSet(PlayerConfigurationSet set) { setList.push_back(std::move(set)); }
    void ClearList() { setList.clear(); }
    // The picked perks in set order; sets without a pick, and ids the catalogue
    // does not know, give nothing.
    std::vector<PerkConfig*> GetSelectedPerks() const;

    void Serialize(Platform::FieldReader& r);

    std::vector<PlayerConfigurationSet> setList;
};

} // namespace Vorad::Configuration
