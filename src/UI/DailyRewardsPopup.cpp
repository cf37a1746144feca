/*
 * Fills the week of reward containers, swaps the claim button for a countdown and hands claims to
 * the manager. Show draws everything from the manager's state; after that, the two event handlers
 * redraw while the object is enabled, and the update loop polls the remaining time. Reward widgets
 * are built hidden first and revealed in OnScreenShown. The manager owns the claim state; the
 * pop-up keeps just the last countdown value and whether its button is wired.
 */
#include "UI/DailyRewardsPopup.h"

#include "DailyRewards/DailyRewardsManager.h"
#include "EventBus.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "TimeManager.h"
#include "UI/ButtonUI.h"
#include "UI/DailyRewardsDayContainer.h"
#include "UI/ValuableRewardsBar.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(DailyRewardsPopup);

namespace {
DailyRewards::DailyRewardsManager& Manager() { return *DailyRewards::DailyRewardsManager::Instance(); }
} // namespace

void DailyRewardsPopup::Serialize(Platform::FieldReader& r) {
    PopupBase::Serialize(r);
    r("valuableRewardsBar", valuableRewardsBar)("dailyRewardsDayContainers", dailyRewardsDayContainers);
    r("claimButton", claimButton)("timerGroup", timerGroup)("timerText", timerText);
    // InitDayContainers uses the position in this list as the day number, so a shorter list would
    // leave days without a container and a longer one would number past the week.
    if (dailyRewardsDayContainers.size() != static_cast<size_t>(DailyRewards::DailyRewardsManager::DaysInWeek))
        r.FailAt(r.ChildPath("dailyRewardsDayContainers"), "needs one container for each day of the week");
}

void DailyRewardsPopup::OnEnable() {
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    EventBus::DailyRewardReceived.Subscribe(this, &DailyRewardsPopup::OnDailyRewardReceived);
    EventBus::DailyRewardUpdated.Subscribe(this, &DailyRewardsPopup::OnDailyRewardUpdated);
}

void DailyRewardsPopup::OnDisable() {
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    EventBus::DailyRewardReceived.Unsubscribe(this, &DailyRewardsPopup::OnDailyRewardReceived);
    EventBus::DailyRewardUpdated.Unsubscribe(this, &DailyRewardsPopup::OnDailyRewardUpdated);
}

void DailyRewardsPopup::OnDestroy() {
    // The click subscription lasts from the first Show to destruction, unlike the event ones,
    // which follow enabling. The flag limits the removal to a subscription that was really made.
    if (claimWired && claimButton) claimButton->Clicked.Unsubscribe(this, &DailyRewardsPopup::OnClaimClicked);
}

void DailyRewardsPopup::Show(std::shared_ptr<ScreenParameters> parameters) {
    PopupBase::Show(std::move(parameters));
    // Show may run again on the same object; without the flag each run would add another
    // subscription and one tap would call OnClaimClicked several times.
    if (auto* button = claimButton.Get(); button && !claimWired) {
        button->Clicked.Subscribe(this, &DailyRewardsPopup::OnClaimClicked);
        claimWired = true;
    }
    InitDayContainers();
    SetState();
    if (auto* bar = valuableRewardsBar.Get()) bar->Init();
}

void DailyRewardsPopup::OnScreenShown() {
    PopupBase::OnScreenShown();
    // The rewards appear once the pop-up has come in.
    for (const auto& ref : dailyRewardsDayContainers)
        if (auto* container = ref.Get()) container->Reveal();
    if (auto* bar = valuableRewardsBar.Get()) bar->Reveal();
}

void DailyRewardsPopup::InitDayContainers() {
    for (size_t i = 0; i < dailyRewardsDayContainers.size(); ++i)
        if (auto* container = dailyRewardsDayContainers[i].Get()) container->Init(static_cast<int>(i));
}

void DailyRewardsPopup::SetState() {
    // One answer drives both objects, so the button and the countdown are never switched on
    // together here.
    const bool owed = Manager().HasNotClaimedDailyReward();
    if (auto* button = claimButton.Get()) button->gameObject()->SetActive(owed);
    if (auto* group = timerGroup.Get()) group->SetActive(!owed);
}

void DailyRewardsPopup::UpdateObject(UpdateLayer, float) {
    const int64_t remaining = Manager().RemainingTime();
    // The starting value of -1 differs from any remaining time of 0 or more, so the first update
    // writes the text.
    if (remaining == shownRemainingTime) return;
    shownRemainingTime = remaining;
    if (auto* text = timerText.Get()) text->SetText(TimeManager::GetStringFromRemainingTime(remaining));
}

void DailyRewardsPopup::OnClaimClicked() {
    // Once per owed day: a second tap before the state changes must not claim ahead.
    if (!Manager().HasNotClaimedDailyReward()) return;
    Manager().ClaimDailyReward();
    // Asks the manager again instead of hiding the button outright: if a reward is still owed
    // after this claim, the button stays.
    SetState();
}

// The day index is not needed, because every container is initialised again. The button and timer
// are left to OnClaimClicked and OnDailyRewardUpdated.
void DailyRewardsPopup::OnDailyRewardReceived(int) { InitDayContainers(); }

void DailyRewardsPopup::OnDailyRewardUpdated() {
    InitDayContainers();
    SetState();
}

ValuableRewardsBar* DailyRewardsPopup::Bar() const { return valuableRewardsBar.Get(); }

ButtonUI* DailyRewardsPopup::ClaimButton() const { return claimButton.Get(); }

Platform::GameObject* DailyRewardsPopup::TimerGroup() const { return timerGroup.Get(); }

Platform::UI::Text* DailyRewardsPopup::TimerText() const { return timerText.Get(); }

} // namespace Vorad::UI
