#pragma once

#include <vector>

#include "Platform/FieldReader.h"

namespace Vorad::Configuration {

// One perk choice of a round: the perks offered, in draw order, and the pick.
class PlayerConfigurationSet {
public:
    const std::vector<int>& PerkList() const { return perkList; }
    // 0 while nothing is picked.
    int SelectedPerk() const { return selectedPerk; }

    void AddPerk(int perkID) { perkList.push_back(perkID); }
    bool ContainsPerk(int perkID) const;
    void SelectPerk(int perkID) { selectedPerk = perkID; }
    void ResetSelectedPerk() { selectedPerk = 0; }

    void Serialize(Platform::FieldReader& r);

    std::vector<int> perkList;
    int selectedPerk = 0;
};

} // namespace Vorad::Configuration
