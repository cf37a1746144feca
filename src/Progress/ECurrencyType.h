#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad::Progress {

// Stored as int in the save.
enum class ECurrencyType : int {
    Soft = 0,
    Hard = 1,
};

} // namespace Vorad::Progress

// Assets may name the currency or give its number.
template <>
struct Platform::EnumNames<Vorad::Progress::ECurrencyType> {
    static constexpr std::pair<const char*, Vorad::Progress::ECurrencyType> values[] = {
        {"Soft", Vorad::Progress::ECurrencyType::Soft},
        {"Hard", Vorad::Progress::ECurrencyType::Hard},
    };
};
