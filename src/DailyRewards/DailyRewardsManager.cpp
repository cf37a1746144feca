/*
 * Decides what the player can claim by comparing saved claim counters with the number of days
 * played. Initialize counts the current day and subscribes to the lobby; after that UpdateObject
 * polls the clock and UpdateDays raises an event when the date changes. A claim picks its set from
 * the claim counter, grants it, advances the counter, shows the rewards and only then notifies
 * listeners. The lobby handler queues the pop-up for the first waiting reward and again after a
 * new day.
 */
#include "DailyRewards/DailyRewardsManager.h"

#include <memory>
#include <vector>

#include "DailyRewards/DailyRewardsData.h"
#include "DailyRewardsParameters.h"
#include "EventBus.h"
#include "Global.h"
#include "Platform/Log.h"
#include "Progress/PlayerProgress.h"
#include "Rewards/RewardExtensions.h"
#include "TimeManager.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/RewardsScreen.h"
#include "UI/UIController.h"
#include "UpdateSystem.h"

namespace Vorad::DailyRewards {

namespace {
constexpr int PopupPriority = 0;

void ShowRewards(std::vector<Rewards::Reward> rewards) {
    auto* ui = Global::UIController();
    if (!ui) return;
    auto parameters = std::make_shared<UI::RewardsScreen::Parameters>();
    parameters->Rewards = std::move(rewards);
    ui->ShowScreen<UI::RewardsScreen>(parameters);
}
} // namespace

DailyRewardsManager::~DailyRewardsManager() {
    // The token is valid only once Initialize has subscribed.
    if (isInitialized) EventBus::LobbyScreenActivated.Unsubscribe(lobbyActivated);
}

DailyRewardsData& DailyRewardsManager::Data() { return Global::PlayerProgress()->DailyRewardsData(); }

const DailyRewardsParameters* DailyRewardsManager::Parameters() {
    const DailyRewardsParameters* parameters = Global::DailyRewardsParameters();
    if (!parameters) Platform::Log::Error("Parameters/DailyRewardsParameters is missing: no daily rewards to give");
    return parameters;
}

void DailyRewardsManager::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    UpdateDays();
    isFirstLaunch = true;
    // Read after UpdateDays, so the day counted at start-up does not look like a new one to the
    // lobby handler.
    daysOnGame = Data().CountDayInGame();
    lobbyActivated = EventBus::LobbyScreenActivated.Subscribe([this] { OnLobbyScreenActivated(); });
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

int64_t DailyRewardsManager::RemainingTime() const {
    // The date is the day's midnight in seconds and 86400 is one day: at 23:00 the result is 3600.
    return TimeManager::CurrentDate() + 86400 - TimeManager::CurrentTime();
}

void DailyRewardsManager::UpdateDays() {
    // Any other date counts, a clock set back included; skipped days are not owed.
    if (Data().LastDateInGame() == TimeManager::CurrentDate()) return;
    // Stores the new date before the event goes out, so listeners see the raised day count and a
    // repeated call returns early.
    Data().SetLastDateInGame();
    EventBus::DailyRewardUpdated.Raise();
}

bool DailyRewardsManager::HasNotClaimedDailyReward() const {
    // Unclaimed days add up: 3 days counted and 1 claim leave two rewards to take, one per call.
    return Data().DailyRewardsCountReceived() < Data().CountDayInGame();
}

bool DailyRewardsManager::HasNotClaimedValuableReward() const {
    const DailyRewardsParameters* parameters = Parameters();
    // Integer division counts full bars only: with 5 days per bar, 12 days earn 2. A missing asset
    // means nothing to claim.
    return parameters &&
           Data().ValuableRewardsCountReceived() < Data().CountDayInGame() / parameters->NumberOfDaysPerProgressBar();
}

bool DailyRewardsManager::HasNotClaimedDailyOrValuableReward() const {
    return HasNotClaimedDailyReward() || HasNotClaimedValuableReward();
}

void DailyRewardsManager::ClaimDailyReward() {
    const DailyRewardsParameters* parameters = Parameters();
    if (!parameters) return;
    // Taken before the counter moves, and wraps after a week: 9 earlier claims give 9 % 7 = 2, the
    // third day's set.
    const int index = Data().DailyRewardsCountReceived() % DaysInWeek;
    std::vector<Rewards::Reward> rewards =
        Rewards::RewardExtensions::ConvertRewards(parameters->DailyRewards()[index].Rewards());
    Rewards::RewardExtensions::Receive(rewards);
    Data().AdditionalDailyRewardsCountReceived();
    // Moves the list away, so it has to follow Receive, which still needs the rewards.
    ShowRewards(std::move(rewards));
    EventBus::DailyRewardReceived.Raise(index);
    Global::PlayerProgress()->Save();
}

void DailyRewardsManager::ClaimValuableReward() {
    const DailyRewardsParameters* parameters = Parameters();
    if (!parameters) return;
    // Wraps within one bar: with 3 sets per bar, 4 earlier claims give index 1. Sets beyond that
    // number are not reached.
    const int index = Data().ValuableRewardsCountReceived() % parameters->NumberOfValuableRewardsPerProgressBar();
    std::vector<Rewards::Reward> rewards =
        Rewards::RewardExtensions::ConvertRewards(parameters->ValuableRewards()[index].Rewards());
    Rewards::RewardExtensions::Receive(rewards);
    Data().AdditionalValuableRewardsCountReceived();
    ShowRewards(std::move(rewards));
    EventBus::ValuableRewardReceived.Raise(index);
    Global::PlayerProgress()->Save();
}

void DailyRewardsManager::UpdateObject(UpdateLayer, float deltaTime) {
    timeUpdateIntervalTimer += deltaTime;
    if (timeUpdateIntervalTimer < TimeUpdateInterval) return;
    // Subtracting keeps the overshoot: a timer at 0.25 carries 0.05 into the next interval.
    timeUpdateIntervalTimer -= TimeUpdateInterval;
    UpdateDays();
}

void DailyRewardsManager::OnLobbyScreenActivated() {
    // The flag stays set while nothing is waiting, so the first reward to appear still gets its
    // pop-up through this branch.
    if (isFirstLaunch && HasNotClaimedDailyOrValuableReward()) {
        EnqueuePopup();
        isFirstLaunch = false;
    } else {
        // Without a new day, returning to the lobby does not queue the pop-up again, even if a
        // reward is still unclaimed.
        if (Data().CountDayInGame() == daysOnGame) return;
        if (HasNotClaimedDailyOrValuableReward()) EnqueuePopup();
    }
    daysOnGame = Data().CountDayInGame();
}

void DailyRewardsManager::EnqueuePopup() {
    UI::Lobby::LobbyScreenQueueManager::Instance()->EnqueueProcess(
        [] {
            // The controller is looked up when the queued process runs, not when it is queued, and
            // may be absent by then.
            if (auto* ui = Global::UIController()) ui->ShowScreen<UI::DailyRewardsPopup>();
        },
        PopupPriority, true);
}

} // namespace Vorad::DailyRewards
