#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad::MetaSystems {

// Stored as int in the save.
enum class EMetaSystemType : int {
    DailyRewards = 0,
};

} // namespace Vorad::MetaSystems

// Assets may name the feature or give its number.
template <>
struct Platform::EnumNames<Vorad::MetaSystems::EMetaSystemType> {
    static constexpr std::pair<const char*, Vorad::MetaSystems::EMetaSystemType> values[] = {
        {"DailyRewards", Vorad::MetaSystems::EMetaSystemType::DailyRewards},
    };
};
