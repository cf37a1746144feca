/*
 * Looks up battler kinds and sells their upgrades for soft currency. The four Upgrade methods
 * differ only in the multiplier they raise and the step they use, and all run through
 * UpgradeBattler. Saved records come from the player's progress, while damage and health come from
 * the battler catalogue and do not include the purchased upgrades.
 */
#include "Heroes/BattlersHelper.h"

#include "Actors/BattlerBank.h"
#include "BattlerUpgradeData.h"
#include "EventBus.h"
#include "Global.h"
#include "Heroes/BattlerData.h"
#include "Heroes/BattlersData.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/PlayerProgress.h"
#include "UpgradeParameters.h"

namespace Vorad::Heroes {

namespace {

using Progress::CurrencyTypeExtensions;
using Progress::ECurrencyType;
using Increase = void (UpgradeMultipliers::*)(float);

// Both choices are passed as member pointers: increase names the method called on the battler's
// upgrades, step the setting that supplies its argument. They have to be paired correctly by the
// caller, as both kinds of upgrade value are plain floats.
void UpgradeBattler(int battlerID, Increase increase, float UpgradeParameters::*step) {
    const UpgradeParameters* p = Global::UpgradeParameters();
    if (!p) return;
    // Checked before the look-up, so an empty wallet creates no record.
    if (CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft) <= 0) return;
    BattlerData& battler = BattlersHelper::GetBattlerData(battlerID);
    // Payment comes before the increase, so a refused purchase changes no multiplier and raises no
    // event.
    if (!CurrencyTypeExtensions::Spend(ECurrencyType::Soft, p->BattlerUpgradeCost())) return;
    (battler.BattlerUpgradesData.*increase)(p->*step);
    // Raised last, so listeners that look the battler up already find the new multiplier.
    EventBus::BattlerDataChanged.Raise(battlerID);
}

} // namespace

// Returns a reference and so cannot report a missing progress object: the player's progress must
// exist before this or an upgrade is called.
BattlerData& BattlersHelper::GetBattlerData(int id) {
    return Global::PlayerProgress()->BattlersData().GetBattlerData(id);
}

void BattlersHelper::UpgradeHealth(int battlerID) {
    UpgradeBattler(battlerID, &UpgradeMultipliers::IncreaseHealthMultiplier, &UpgradeParameters::healthUpgradeStep);
}

void BattlersHelper::UpgradeDamage(int battlerID) {
    UpgradeBattler(battlerID, &UpgradeMultipliers::IncreaseDamageMultiplier, &UpgradeParameters::damageUpgradeStep);
}

void BattlersHelper::UpgradeArmor(int battlerID) {
    UpgradeBattler(battlerID, &UpgradeMultipliers::IncreaseArmorMultiplier, &UpgradeParameters::armorUpgradeStep);
}

void BattlersHelper::UpgradeAttackSpeed(int battlerID) {
    UpgradeBattler(battlerID, &UpgradeMultipliers::IncreaseAttackSpeedMultiplier,
                   &UpgradeParameters::attackSpeedUpgradeStep);
}

Actors::EnemyActorConfig* BattlersHelper::GetBattler(int battlerID) {
    const Actors::BattlerBank* bank = Global::BattlerBank();
    return bank ? bank->GetItem(battlerID) : nullptr;
}

float BattlersHelper::GetDamage(int id) {
    const Actors::EnemyActorConfig* c = GetBattler(id);
    return c ? c->Damage() : 0;
}

float BattlersHelper::GetHealth(int id) {
    const Actors::EnemyActorConfig* c = GetBattler(id);
    return c ? c->Health() : 0;
}

} // namespace Vorad::Heroes
