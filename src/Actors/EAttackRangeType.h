#pragma once

#include <utility>

#include "Platform/FieldReader.h"

// Whether a unit strikes in melee or shoots.
enum class EAttackRangeType : int {
    Melee = 0,
    Range = 1,
};

template <>
struct Platform::EnumNames<EAttackRangeType> {
    static constexpr std::pair<const char*, EAttackRangeType> values[] = {
        {"Melee", EAttackRangeType::Melee},
        {"Range", EAttackRangeType::Range},
    };
};
