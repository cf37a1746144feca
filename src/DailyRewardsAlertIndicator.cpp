/*
 * Ties the indicator to the daily-rewards events: a claim of either kind, or a newly counted day,
 * calls UpdateState. The condition itself is not stored here but asked of the manager, which works
 * it out from the saved counters.
 */
#include "DailyRewardsAlertIndicator.h"

#include "DailyRewards/DailyRewardsManager.h"
#include "EventBus.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(DailyRewardsAlertIndicator);

void DailyRewardsAlertIndicator::AddListeners() {
    EventBus::DailyRewardReceived.Subscribe(this, &DailyRewardsAlertIndicator::OnRewardReceived);
    EventBus::ValuableRewardReceived.Subscribe(this, &DailyRewardsAlertIndicator::OnRewardReceived);
    EventBus::DailyRewardUpdated.Subscribe(this, &DailyRewardsAlertIndicator::OnDayCounted);
}

// Must mirror AddListeners pair by pair; a subscription left behind could call into a destroyed
// indicator.
void DailyRewardsAlertIndicator::RemoveListeners() {
    EventBus::DailyRewardReceived.Unsubscribe(this, &DailyRewardsAlertIndicator::OnRewardReceived);
    EventBus::ValuableRewardReceived.Unsubscribe(this, &DailyRewardsAlertIndicator::OnRewardReceived);
    EventBus::DailyRewardUpdated.Unsubscribe(this, &DailyRewardsAlertIndicator::OnDayCounted);
}

bool DailyRewardsAlertIndicator::CheckConditions() {
    return DailyRewards::DailyRewardsManager::Instance()->HasNotClaimedDailyOrValuableReward();
}

// The index is ignored, because the condition covers both reward kinds as a whole.
void DailyRewardsAlertIndicator::OnRewardReceived(int) { UpdateState(); }

void DailyRewardsAlertIndicator::OnDayCounted() { UpdateState(); }

} // namespace Vorad
