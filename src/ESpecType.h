#pragma once

namespace Vorad {

// The four upgradable statistics.
enum class ESpecType : int {
    Damage = 0,
    MaxHealth = 1,
    AttackSpeed = 2,
    Armor = 3,
};

} // namespace Vorad
