#pragma once

#include "Platform/AssetPath.h"
#include "Platform/FieldReader.h"
#include "Platform/Haptics.h"
#include "Rewards/RewardContentsConfig.h"
#include "SoundID.h"
#include "StaticScriptableObject.h"

namespace Vorad {

// General settings read across the game. Templates, sounds and presets that
// belong to later features join this asset as those features land.
class GeneralParameters : public StaticScriptableObject<GeneralParameters> {
public:
    bool isDebugMode = false;
    // A buff or rune effect on an actor is scaled to the actor's radius times this.
    float targetVisualizationRatio = 1.0f;
    // Seconds a battler needs to join a champion.
    float joinTime = 1.0f;
    // Layers that bullets pass through, and layers that block line of sight.
    int bulletPassThroughLayers = 0;
    int wallLayerMask = 0;
    // Sounds of the catalogue; 0 plays nothing.
    SoundID menuMusic;
    SoundID gameplayMusic;
    SoundID clickButtonSound;
    SoundID shotSound;
    SoundID hitSound;
    SoundID destroySound;
    SoundID criticalShootSound;
    SoundID currencyAnimationSound;
    SoundID purchaseUpgradeSound;
    SoundID levelAnimationSound;
    SoundID perksRefreshSound;
    SoundID perkSelectionSound;
    // Vibrations of a button click and of the player's champion being destroyed.
    Platform::HapticPreset buttonClickHapticPreset = Platform::HapticPreset::Selection;
    Platform::HapticPreset playerDestroyHapticPreset = Platform::HapticPreset::HeavyImpact;

    const SoundID& MainMusic() const { return menuMusic; }
    // Which widget shows which reward on the reward screens.
    Rewards::RewardContentsConfig rewardScreenRewardContents;
    // Battle overlays: health bars, damage numbers, joining rings, off-screen tips.
    Platform::AssetPath enemyChampionHealthBarPrefab;
    Platform::AssetPath playerChampionHealthBarPrefab;
    Platform::AssetPath enemyBattlerHealthBarPrefab;
    Platform::AssetPath playerBattlerHealthBarPrefab;
    Platform::AssetPath bossHealthBarPrefab;
    Platform::AssetPath enemyDamageFloatingTextPrefab;
    Platform::AssetPath playerDamageFloatingTextPrefab;
    Platform::AssetPath criticalDamageFloatingTextPrefab;
    Platform::AssetPath playerBattlerJoiningIndicatorPrefab;
    Platform::AssetPath enemyBattlerJoiningIndicatorPrefab;
    Platform::AssetPath positionTipEnemyPrefab;

    void Serialize(Platform::FieldReader& r);
};

} // namespace Vorad
