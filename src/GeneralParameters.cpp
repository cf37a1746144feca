/*
 * Fills the general settings from their asset and rejects haptic presets outside the known range.
 * The debug flag, ratio, join time and layer masks are read directly, while sounds, reward
 * contents, overlay prefabs and haptic presets go through Optional. The strings are the keys used
 * in the asset, so renaming one here means changing the asset too.
 */
#include "GeneralParameters.h"

#include "Platform/AssetChecks.h"

namespace Vorad {

PLATFORM_ASSET_CHECK("Parameters/GeneralParameters", &GeneralParameters::CheckAsset);

void GeneralParameters::Serialize(Platform::FieldReader& r) {
    r("isDebugMode", isDebugMode)("targetVisualizationRatio", targetVisualizationRatio)("joinTime", joinTime);
    r("bulletPassThroughLayers", bulletPassThroughLayers)("wallLayerMask", wallLayerMask);
    r.Optional("menuMusic", menuMusic).Optional("gameplayMusic", gameplayMusic);
    r.Optional("clickButtonSound", clickButtonSound).Optional("shotSound", shotSound).Optional("hitSound", hitSound);
    r.Optional("destroySound", destroySound).Optional("criticalShootSound", criticalShootSound);
    r.Optional("currencyAnimationSound", currencyAnimationSound).Optional("purchaseUpgradeSound", purchaseUpgradeSound);
    r.Optional("levelAnimationSound", levelAnimationSound).Optional("perksRefreshSound", perksRefreshSound);
    r.Optional("perkSelectionSound", perkSelectionSound);
    r.Optional("rewardScreenRewardContents", rewardScreenRewardContents);
    r.Optional("enemyChampionHealthBarPrefab", enemyChampionHealthBarPrefab);
    r.Optional("playerChampionHealthBarPrefab", playerChampionHealthBarPrefab);
    r.Optional("enemyBattlerHealthBarPrefab", enemyBattlerHealthBarPrefab);
    r.Optional("playerBattlerHealthBarPrefab", playerBattlerHealthBarPrefab);
    r.Optional("bossHealthBarPrefab", bossHealthBarPrefab);
    r.Optional("enemyDamageFloatingTextPrefab", enemyDamageFloatingTextPrefab);
    r.Optional("playerDamageFloatingTextPrefab", playerDamageFloatingTextPrefab);
    r.Optional("criticalDamageFloatingTextPrefab", criticalDamageFloatingTextPrefab);
    r.Optional("playerBattlerJoiningIndicatorPrefab", playerBattlerJoiningIndicatorPrefab);
    r.Optional("enemyBattlerJoiningIndicatorPrefab", enemyBattlerJoiningIndicatorPrefab);
    r.Optional("positionTipEnemyPrefab", positionTipEnemyPrefab);
    r.Optional("buttonClickHapticPreset", buttonClickHapticPreset);
    r.Optional("playerDestroyHapticPreset", playerDestroyHapticPreset);
    // An enum read from data can hold a number that names no preset, so the value is compared with
    // the first and last accepted ones. A preset added outside Selection to Failure is refused
    // until these bounds are moved.
    const auto knownPreset = [](Platform::HapticPreset p) {
        return p >= Platform::HapticPreset::Selection && p <= Platform::HapticPreset::Failure;
    };
    // Runs after both presets are read, and reports one failure for the pair without naming the
    // field.
    if (!knownPreset(buttonClickHapticPreset) || !knownPreset(playerDestroyHapticPreset))
        r.Fail("unknown haptic preset");
}

} // namespace Vorad
