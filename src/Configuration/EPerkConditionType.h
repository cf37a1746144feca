#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad {

// What a perk's draw condition names.
enum class EPerkConditionType : int { SelectedHero = 0, NotSelectedHero = 1 };

} // namespace Vorad

namespace Platform {
template <>
struct EnumNames<Vorad::EPerkConditionType> {
    static constexpr std::pair<const char*, Vorad::EPerkConditionType> values[] = {
        {"SelectedHero", Vorad::EPerkConditionType::SelectedHero},
        {"NotSelectedHero", Vorad::EPerkConditionType::NotSelectedHero}};
};
} // namespace Platform
