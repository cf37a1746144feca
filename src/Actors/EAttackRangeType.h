#pragma once

// Whether a unit strikes in melee or shoots.
enum class EAttackRangeType : int {
    Melee = 0,
    Range = 1,
};
