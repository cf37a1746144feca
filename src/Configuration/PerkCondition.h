#pragma once

#include "Configuration/EPerkConditionType.h"
#include "Heroes/HeroID.h"
#include "Platform/AssetPath.h"
#include "Platform/FieldReader.h"

namespace Vorad::Configuration {

// One condition on drawing a perk. Only NotSelectedHero takes part in the draw;
// the others are carried for the screens and later rules.
class PerkCondition {
public:
    EPerkConditionType Type() const { return type; }
    const Heroes::HeroID& HeroID() const { return hero; }
    // The skill configuration asset the condition names; empty for none.
    const Platform::AssetPath& RequiredSkill() const { return requiredSkill; }
    bool isHeroCondition() const { return static_cast<int>(type) < 2; }

    void Serialize(Platform::FieldReader& r);

    EPerkConditionType type = EPerkConditionType::SelectedHero;
    Heroes::HeroID hero;
    Platform::AssetPath requiredSkill;
};

} // namespace Vorad::Configuration
