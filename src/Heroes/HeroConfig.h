#pragma once

#include <memory>
#include <string>

#include "Actors/ChampionID.h"
#include "DataBanks/DataBankItem.h"
#include "Heroes/EHeroRarity.h"
#include "Skills/SkillConfig.h"

namespace Vorad::Heroes {

// One hero of the catalogue. Its icon joins with the interface work.
class HeroConfig : public DataBanks::DataBankItem {
public:
    bool IsEnabled() const { return isEnabled; }
    // The champion configuration this hero plays as; kept equal to the hero's id.
    const Actors::ChampionID& PlayerActorID() const { return playerActorID; }
    const std::string& HeroName() const { return heroName; }
    const std::string& Description() const { return description; }
    EHeroRarity Rarity() const { return rarity; }
    // The skill the hero brings into a round; nullptr for a hero without one.
    const Skills::SkillConfig* MainSkill() const { return mainSkill.get(); }

    void Serialize(Platform::FieldReader& r) override;

    bool isEnabled = true;
    Actors::ChampionID playerActorID;
    std::string heroName;
    std::string description;
    EHeroRarity rarity = EHeroRarity::Rare;
    std::shared_ptr<Skills::SkillConfig> mainSkill;
};

} // namespace Vorad::Heroes
