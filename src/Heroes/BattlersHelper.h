#pragma once

namespace Vorad::Heroes {

class BattlerData;

// Battler kinds of the saved record and their upgrades, bought with soft currency.
class BattlersHelper {
public:
    BattlersHelper() = delete;

    // The kind's record, created (unsaved) on its first look-up.
    static BattlerData& GetBattlerData(int id);

    static void UpgradeHealth(int battlerID);
    static void UpgradeDamage(int battlerID);
    static void UpgradeArmor(int battlerID);
    static void UpgradeAttackSpeed(int battlerID);
};

} // namespace Vorad::Heroes
