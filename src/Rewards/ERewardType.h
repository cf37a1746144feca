#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad::Rewards {

enum class ERewardType : int {
    Currency = 0,
    // Granting it does nothing.
    BattlePassExperience = 1,
    // Goes to the selected hero.
    HeroExperience = 2,
};

} // namespace Vorad::Rewards

// Assets may name the type or give its number.
template <>
struct Platform::EnumNames<Vorad::Rewards::ERewardType> {
    static constexpr std::pair<const char*, Vorad::Rewards::ERewardType> values[] = {
        {"Currency", Vorad::Rewards::ERewardType::Currency},
        {"BattlePassExperience", Vorad::Rewards::ERewardType::BattlePassExperience},
        {"HeroExperience", Vorad::Rewards::ERewardType::HeroExperience},
    };
};
