#pragma once

#include <utility>

#include "Platform/FieldReader.h"

// How a melee battler strikes: one target, or everyone in reach.
enum class EMeleeAttackType : int {
    Target = 0,
    Area = 1,
};

template <>
struct Platform::EnumNames<EMeleeAttackType> {
    static constexpr std::pair<const char*, EMeleeAttackType> values[] = {
        {"Target", EMeleeAttackType::Target},
        {"Area", EMeleeAttackType::Area},
    };
};
