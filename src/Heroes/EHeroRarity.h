#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad::Heroes {

enum class EHeroRarity : int {
    Rare = 0,
    Epic = 1,
    Legendary = 2,
};

} // namespace Vorad::Heroes

// Assets may name the rarity or give its number.
template <>
struct Platform::EnumNames<Vorad::Heroes::EHeroRarity> {
    static constexpr std::pair<const char*, Vorad::Heroes::EHeroRarity> values[] = {
        {"Rare", Vorad::Heroes::EHeroRarity::Rare},
        {"Epic", Vorad::Heroes::EHeroRarity::Epic},
        {"Legendary", Vorad::Heroes::EHeroRarity::Legendary},
    };
};
