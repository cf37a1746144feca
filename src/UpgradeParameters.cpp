/*
 * Loads the upgrade prices and steps and rejects negative ones, reporting the field at fault by
 * its path.
 */
#include "UpgradeParameters.h"

#include "Platform/AssetChecks.h"

namespace Vorad {

// Ties the asset at this path to the check for its class.
PLATFORM_ASSET_CHECK("Parameters/UpgradeParameters", &UpgradeParameters::CheckAsset);

namespace {
// A template because prices are integers and steps are floats; zero is accepted for both.
template <class T>
void NotNegative(Platform::FieldReader& r, const char* key, T value) {
    if (value < 0) r.FailAt(r.ChildPath(key), "must not be negative");
}
} // namespace

void UpgradeParameters::Serialize(Platform::FieldReader& r) {
    r("battlerUpgradeCost", battlerUpgradeCost)("championUpgradeCost", championUpgradeCost);
    r("damageUpgradeStep", damageUpgradeStep)("armorUpgradeStep", armorUpgradeStep);
    r("healthUpgradeStep", healthUpgradeStep)("attackSpeedUpgradeStep", attackSpeedUpgradeStep);
    // A negative price would pay the player for upgrading; a negative step would weaken.
    NotNegative(r, "battlerUpgradeCost", battlerUpgradeCost);
    // These checks have to follow the reads above, since before them the fields hold their
    // defaults.
    NotNegative(r, "championUpgradeCost", championUpgradeCost);
    NotNegative(r, "damageUpgradeStep", damageUpgradeStep);
    NotNegative(r, "armorUpgradeStep", armorUpgradeStep);
    NotNegative(r, "healthUpgradeStep", healthUpgradeStep);
    NotNegative(r, "attackSpeedUpgradeStep", attackSpeedUpgradeStep);
}

} // namespace Vorad
