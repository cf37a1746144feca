#pragma once

namespace Vorad::Actors {
class EnemyActorConfig;
}

namespace Vorad::Heroes {

class BattlerData;

// Battler kinds of the saved record and their upgrades, bought with soft currency.
class BattlersHelper {
public:
    BattlersHelper() = delete;

    // The kind's record, created (unsaved) on its first look-up.
    static BattlerData& GetBattlerData(int id);
    // The kind's configuration in the battler catalogue; nullptr if there is none.
    static Actors::EnemyActorConfig* GetBattler(int battlerID);
    // Base damage and health of the kind; 0 without a configuration.
    static float GetDamage(int id);
    static float GetHealth(int id);

    static void UpgradeHealth(int battlerID);
    static void UpgradeDamage(int battlerID);
    static void UpgradeArmor(int battlerID);
    static void UpgradeAttackSpeed(int battlerID);
};

} // namespace Vorad::Heroes
