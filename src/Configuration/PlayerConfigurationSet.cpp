/*
 * Finds a perk with a linear search through the offer, and reads both fields as optional, so
 * neither has to be present.
 */
#include "Configuration/PlayerConfigurationSet.h"

#include <algorithm>

namespace Vorad::Configuration {

bool PlayerConfigurationSet::ContainsPerk(int perkID) const {
    return std::find(perkList.begin(), perkList.end(), perkID) != perkList.end();
}

void PlayerConfigurationSet::Serialize(Platform::FieldReader& r) {
    r.Optional("perkList", perkList).Optional("selectedPerk", selectedPerk);
}

} // namespace Vorad::Configuration
