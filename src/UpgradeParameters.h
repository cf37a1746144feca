#pragma once

#include "Platform/FieldReader.h"
#include "StaticScriptableObject.h"

namespace Vorad {

// Prices and steps of the champion and battler upgrades.
class UpgradeParameters : public StaticScriptableObject<UpgradeParameters> {
public:
    // Soft currency for one battler upgrade.
    int BattlerUpgradeCost() const { return battlerUpgradeCost; }
    // Improvement points for one champion upgrade.
    int ChampionUpgradeCost() const { return championUpgradeCost; }
    float DamageUpgradeStep() const { return damageUpgradeStep; }
    float ArmorUpgradeStep() const { return armorUpgradeStep; }
    float HealthUpgradeStep() const { return healthUpgradeStep; }
    float AttackSpeedUpgradeStep() const { return attackSpeedUpgradeStep; }

    void Serialize(Platform::FieldReader& r);

    int battlerUpgradeCost = 0;
    int championUpgradeCost = 0;
    float damageUpgradeStep = 0;
    float armorUpgradeStep = 0;
    float healthUpgradeStep = 0;
    float attackSpeedUpgradeStep = 0;
};

} // namespace Vorad
