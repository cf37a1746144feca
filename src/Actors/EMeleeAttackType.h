#pragma once

// How a melee battler strikes: one target, or everyone in reach.
enum class EMeleeAttackType : int {
    Target = 0,
    Area = 1,
};
