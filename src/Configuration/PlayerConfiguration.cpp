/*
 * Turns the ids picked in a round into catalogue entries.
 */
#include "Configuration/PlayerConfiguration.h"

#include "Configuration/ConfigurationHelper.h"

namespace Vorad::Configuration {

// The pointers refer to entries the catalogue holds. A perk picked in two sets is listed twice, so
// its effect can count twice.
std::vector<PerkConfig*> PlayerConfiguration::GetSelectedPerks() const {
    std::vector<PerkConfig*> perks;
    for (const auto& set : setList) {
        if (set.SelectedPerk() == 0) continue;
        if (PerkConfig* perk = ConfigurationHelper::GetPerk(set.SelectedPerk())) perks.push_back(perk);
    }
    return perks;
}

void PlayerConfiguration::Serialize(Platform::FieldReader& r) { r.Optional("setList", setList); }

} // namespace Vorad::Configuration
