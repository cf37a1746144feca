#pragma once

#include <string>

#include "DataBanks/DataBankItem.h"
#include "Heroes/EHeroRarity.h"

namespace Vorad::Heroes {

// One hero of the catalogue. Its icon and skill join with the interface and
// skills work.
class HeroConfig : public DataBanks::DataBankItem {
public:
    bool IsEnabled() const { return isEnabled; }
    // Id of the champion configuration this hero plays as; kept equal to the hero's id.
    int PlayerActorID() const { return playerActorID; }
    const std::string& HeroName() const { return heroName; }
    const std::string& Description() const { return description; }
    EHeroRarity Rarity() const { return rarity; }

    void Serialize(Platform::FieldReader& r) override;

    bool isEnabled = true;
    int playerActorID = 0;
    std::string heroName;
    std::string description;
    EHeroRarity rarity = EHeroRarity::Rare;
};

} // namespace Vorad::Heroes
