#pragma once

#include "Platform/Event.h"
#include "Progress/ECurrencyType.h"

namespace Vorad::UI {
class ScreenBase;
}
namespace Vorad::Actors {
class Actor;
}
namespace Vorad::Actors::Players {
class JoystickController;
}

namespace Vorad {

// The game's global events, raised synchronously on the main thread. Objects of
// content scenes unsubscribe before they are destroyed; listeners bound to a
// destroyed Object are skipped in any case.
class EventBus {
public:
    template <class... A>
    using E = Platform::Event<A...>;
    using ScreenBase = UI::ScreenBase;
    using Actor = Actors::Actor;
    using ECurrencyType = Progress::ECurrencyType;

    static inline E<> GameInitialized;
    static inline E<> LevelCleared;
    static inline E<ScreenBase*> ScreenShow;
    static inline E<ScreenBase*> ScreenHide;
    static inline E<ScreenBase*> ScreenShown;
    static inline E<ScreenBase*> ScreenHidden;
    static inline E<> LobbyScreenActivated;
    static inline E<> LobbyScreenDeactivated;
    static inline E<ECurrencyType> CurrencyAmountChanged;
    static inline E<Actors::Players::JoystickController*> JoystickControllerAssigned;
    static inline E<> PlayerDamageReceived;
    static inline E<> PlayerDeath;
    static inline E<> PlayerRevived;
    static inline E<> PlayerDestroyed;
    static inline E<> PlayerFogEntered;
    static inline E<> PlayerFogExited;
    static inline E<> PlayerNameChanged;
    static inline E<> PlayerMaterialChanged;
    static inline E<int> DailyRewardReceived;
    static inline E<> DailyRewardUpdated;
    static inline E<int> ValuableRewardReceived;
    static inline E<> ParalysisUsed;
    static inline E<Actor*> EnemyDeathByActor;
    static inline E<int> HeroLevelIncreased;
    static inline E<int> HeroOpened;
    static inline E<int> HeroDataChanged;
    static inline E<int> BattlerDataChanged;
    static inline E<Actor*, int> EnemySpawnedByScenarioDeath;
    static inline E<Actor*, int> BattlerStartingJoined;
    static inline E<int> WaveReady;
    static inline E<> WaveCleared;
    static inline E<int> WaveCompleted;

    // Drops every listener (a new engine starts like a new process).
    static void ClearAll();
};

} // namespace Vorad
