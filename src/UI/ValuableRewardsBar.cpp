/*
 * Draws the player's progress towards valuable rewards and lets them claim one. All figures are
 * worked out afresh in UpdateData from the days in game and the number of rewards received; no
 * progress is stored here beyond the last bar value. Init connects the button and draws once, and
 * each ValuableRewardReceived event draws again while the component is enabled. A click only asks
 * the manager to claim, and the redraw comes from the event.
 */
#include "UI/ValuableRewardsBar.h"

#include <algorithm>
#include <string>

#include "DailyRewards/DailyRewardsData.h"
#include "DailyRewards/DailyRewardsManager.h"
#include "DailyRewardsParameters.h"
#include "EventBus.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Progress/PlayerProgress.h"
#include "UI/ButtonUI.h"
#include "UI/ValuableReward.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ValuableRewardsBar);

void ValuableRewardsBar::Serialize(Platform::FieldReader& r) {
    r("button", button)("mainSlider", mainSlider)("dayText", dayText)("rewardContainer", rewardContainer);
    r("valuableRewardPrefab", valuableRewardPrefab);
    // UpdateData instantiates from this path, so an empty one is reported while loading.
    if (valuableRewardPrefab.Empty()) r.FailAt(r.ChildPath("valuableRewardPrefab"), "needs the marker's template");
}

void ValuableRewardsBar::OnEnable() {
    EventBus::ValuableRewardReceived.Subscribe(this, &ValuableRewardsBar::OnValuableRewardReceived);
}

void ValuableRewardsBar::OnDisable() {
    EventBus::ValuableRewardReceived.Unsubscribe(this, &ValuableRewardsBar::OnValuableRewardReceived);
}

// The button subscription lasts from Init to destruction, unlike the event one, which follows
// enabling and disabling.
void ValuableRewardsBar::OnDestroy() {
    if (buttonWired && button) button->Clicked.Unsubscribe(this, &ValuableRewardsBar::OnClaimClicked);
}

void ValuableRewardsBar::Init() {
    // The flag keeps a repeated Init from subscribing twice, which would handle each click twice.
    if (auto* b = button.Get(); b && !buttonWired) {
        b->Clicked.Subscribe(this, &ValuableRewardsBar::OnClaimClicked);
        buttonWired = true;
    }
    UpdateData();
}

void ValuableRewardsBar::Reveal() {
    // Remembered because UpdateData replaces the markers, and the new ones take their visibility
    // from this flag.
    revealed = true;
    for (const auto& ref : valuableRewardList)
        if (auto* marker = ref.Get()) marker->gameObject()->SetActive(true);
}

void ValuableRewardsBar::OnClaimClicked() {
    // A second tap before the bar has caught up must not claim ahead.
    auto* manager = DailyRewards::DailyRewardsManager::Instance();
    if (manager->HasNotClaimedValuableReward()) manager->ClaimValuableReward();
}

void ValuableRewardsBar::OnValuableRewardReceived(int) { UpdateData(); }

void ValuableRewardsBar::UpdateData() {
    // The old markers go before the parameters are checked, so without parameters the bar is left
    // with no markers and its other parts unchanged.
    for (const auto& ref : valuableRewardList)
        if (auto* marker = ref.Get()) Platform::DestroyImmediate(marker->gameObject());
    valuableRewardList.clear();

    const auto* parameters = Global::DailyRewardsParameters();
    if (!parameters) return;
    const auto& data = Global::PlayerProgress()->DailyRewardsData();
    // Both settings have to be above zero, since they and their product are used as divisors
    // below.
    const int perBar = parameters->NumberOfValuableRewardsPerProgressBar();
    const int daysPerReward = parameters->NumberOfDaysPerProgressBar();
    const int days = data.CountDayInGame();
    const int claimed = data.ValuableRewardsCountReceived();
    const int claimedDays = claimed * daysPerReward;
    const int barDays = perBar * daysPerReward;
    // Days of the current bar already covered by claimed rewards.
    const int covered = claimedDays % barDays;

    // With 4 rewards per bar, 7 days each, 5 claimed and 40 days played, covered is 35 % 28 = 7
    // and 5 more days are unclaimed, giving 12 / 28, about 0.43. The min stops unclaimed days from
    // running past the end of this bar.
    barValue =
        std::clamp(static_cast<float>(covered + std::min(days - claimedDays, barDays - covered)) / barDays, 0.0f, 1.0f);
    if (auto* image = mainSlider.Get()) image->SetFillAmount(barValue);
    if (auto* text = dayText.Get()) text->SetText(std::to_string(days));

    if (rewardContainer) {
        // Integer division picks the bar, so it moves on once its last reward is claimed, not when
        // its last day is reached. With 5 claimed of 4 per bar it starts at day 28, and its
        // markers stand at 35, 42, 49 and 56.
        const int barStart = barDays * (claimed / perBar);
        for (int i = 0; i < perBar; ++i) {
            const int day = (i + 1) * daysPerReward + barStart;
            Platform::GameObject* object = Platform::Instantiate(valuableRewardPrefab.path, rewardContainer.Get());
            auto* marker = object ? object->GetComponent<ValuableReward>() : nullptr;
            if (!marker) continue;
            // A marker is opened when claimed days reach it, and ready when only played days do;
            // the two never hold together.
            marker->Init(day, claimedDays >= day, claimedDays < day && days >= day);
            valuableRewardList.emplace_back(marker);
            object->SetActive(revealed);
        }
    }
    // Counts whole rewards earned but not claimed: day 40 gives 40 / 7 - 5 = 0 and day 42 gives 1,
    // which enables the button.
    if (auto* b = button.Get()) b->SetInteractable(days / daysPerReward - claimed > 0);
}

ButtonUI* ValuableRewardsBar::Button() const { return button.Get(); }

Platform::Transform* ValuableRewardsBar::RewardContainer() const { return rewardContainer.Get(); }

} // namespace Vorad::UI
