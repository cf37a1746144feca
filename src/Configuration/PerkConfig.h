#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Configuration/PerkCondition.h"
#include "Configuration/PerkParameters.h"
#include "DataBanks/DataBankItem.h"

namespace Vorad::Configuration {

// One perk of the catalogue: its texts (localization keys), how it is drawn,
// and the parameters of the buff it grants. Id 0 means "no perk" elsewhere.
class PerkConfig : public DataBanks::DataBankItem {
public:
    bool IsEnabled() const { return isEnabled; }
    // Localization key of the title.
    const std::string& PerkName() const { return perkName; }
    // Localization key of a format text with {0}, {1}, {2} for FormattedParameters.
    const std::string& Description() const { return description; }
    // Sprite name of the icon; empty for none.
    const std::string& Icon() const { return icon; }
    int Weight() const { return weight; }
    int NumberOfDropsPerGame() const { return numberOfDropsPerGame; }
    const std::vector<PerkCondition>& PerkConditions() const { return perkConditions; }
    const PerkParameters* GetPerkParameters() const { return perkParameters.get(); }

    void Serialize(Platform::FieldReader& r) override;

    bool isEnabled = true;
    std::string perkName;
    std::string description;
    std::string icon;
    int weight = 1;
    int numberOfDropsPerGame = 1;
    std::vector<PerkCondition> perkConditions;
    std::shared_ptr<PerkParameters> perkParameters;
};

} // namespace Vorad::Configuration
