/*
 * Clears the game's global events when the platform resets its process statics. A file-local
 * initialiser registers the hook, and the hook calls ClearAll, so no other code has to set it up.
 */
#include "EventBus.h"

#include "Platform/ProcessStatics.h"

namespace Vorad {

namespace {
// Exists for its initialiser alone, which runs during static initialisation.
const bool registered = [] {
    Platform::ProcessStatics::OnReset([] { EventBus::ClearAll(); });
    return true;
}();
} // namespace

// The list is kept by hand: an event added to the class needs a line here, or its listeners
// outlive a reset.
void EventBus::ClearAll() {
    GameInitialized.Clear();
    LevelCleared.Clear();
    ScreenShow.Clear();
    ScreenHide.Clear();
    ScreenShown.Clear();
    ScreenHidden.Clear();
    LobbyScreenActivated.Clear();
    LobbyScreenDeactivated.Clear();
    CurrencyAmountChanged.Clear();
    JoystickControllerAssigned.Clear();
    PlayerDamageReceived.Clear();
    PlayerDeath.Clear();
    PlayerRevived.Clear();
    PlayerDestroyed.Clear();
    PlayerFogEntered.Clear();
    PlayerFogExited.Clear();
    PlayerNameChanged.Clear();
    PlayerMaterialChanged.Clear();
    DailyRewardReceived.Clear();
    DailyRewardUpdated.Clear();
    ValuableRewardReceived.Clear();
    ParalysisUsed.Clear();
    EnemyDeathByActor.Clear();
    HeroLevelIncreased.Clear();
    HeroOpened.Clear();
    HeroDataChanged.Clear();
    BattlerDataChanged.Clear();
    EnemySpawnedByScenarioDeath.Clear();
    BattlerStartingJoined.Clear();
    WaveReady.Clear();
    WaveCleared.Clear();
    WaveCompleted.Clear();
}

} // namespace Vorad
