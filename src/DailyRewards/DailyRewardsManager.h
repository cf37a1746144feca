#pragma once

#include <cstdint>

#include "IUpdatable.h"
#include "Platform/Event.h"
#include "Singleton.h"

namespace Vorad {
class DailyRewardsParameters;
}

namespace Vorad::DailyRewards {

class DailyRewardsData;

// Counts the calendar days the game is played, grants the daily and valuable
// rewards one claim at a time, and asks the lobby queue for the pop-up when
// something is waiting.
class DailyRewardsManager : public Singleton<DailyRewardsManager>, public IUpdatable {
public:
    static constexpr int DaysInWeek = 7;
    static constexpr float TimeUpdateInterval = 0.2f;

    ~DailyRewardsManager() override;

    // Counts today, then watches the lobby and the clock; once at start-up.
    void Initialize();

    bool IsAvailable() const { return true; }
    // Seconds to the next midnight of the game clock.
    int64_t RemainingTime() const;
    // Counts a new day when the game clock's date is not the last one counted.
    void UpdateDays();

    bool HasNotClaimedDailyReward() const;
    bool HasNotClaimedValuableReward() const;
    bool HasNotClaimedDailyOrValuableReward() const;
    // Grant the next set of the cycle and show it; the callers offer them only
    // while something is claimable.
    void ClaimDailyReward();
    void ClaimValuableReward();

    bool IsFirstLaunch() const { return isFirstLaunch; }
    int DaysOnGame() const { return daysOnGame; }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;

private:
    // Read at each use: the record and the asset may be replaced (tests, a reset).
    static DailyRewardsData& Data();
    // Logs and answers nullptr when the asset is missing.
    static const DailyRewardsParameters* Parameters();

    void OnLobbyScreenActivated();
    void EnqueuePopup();

    bool isInitialized = false;
    bool isFirstLaunch = false;
    int daysOnGame = 0;
    float timeUpdateIntervalTimer = 0;
    Platform::EventToken lobbyActivated{};
};

} // namespace Vorad::DailyRewards
