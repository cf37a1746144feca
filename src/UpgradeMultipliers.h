/*
 * Holds an upgrade record's multipliers, with read access, increases and save conversion, as a
 * base for concrete records.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Platform/JsonWriter.h"

namespace Vorad {

// The four statistic multipliers of an upgrade record, all 1 when created.
// Each increase saves the player record.
class UpgradeMultipliers {
public:
    float HealthMultiplier() const { return healthMultiplier; }
    float ArmorMultiplier() const { return armorMultiplier; }
    float DamageMultiplier() const { return damageMultiplier; }
    float AttackSpeedMultiplier() const { return attackSpeedMultiplier; }

    void IncreaseHealthMultiplier(float value);
    void IncreaseArmorMultiplier(float value);
    void IncreaseDamageMultiplier(float value);
    void IncreaseAttackSpeedMultiplier(float value);

    void WriteSave(Platform::JsonWriter& w) const;
    void ReadSave(const nlohmann::json& object, const std::string& path);

    // Compares all four floats exactly, with no tolerance.
    friend bool operator==(const UpgradeMultipliers&, const UpgradeMultipliers&) = default;

    // Writing these fields directly changes the value without saving; the increase methods do
    // both.
    float healthMultiplier = 1;
    float armorMultiplier = 1;
    float damageMultiplier = 1;
    float attackSpeedMultiplier = 1;

protected:
    // Protected, so only derived classes can build one from defaults.
    UpgradeMultipliers() = default;
};

} // namespace Vorad
