/*
 * Presents one day of the daily reward cycle: its title, its reward tiles and one of three state
 * groups. Init rebuilds the tiles for a day and ends with UpdateState, which takes the two
 * counters from the player's progress and lets StateOf derive the state. Tiles stay hidden until
 * Reveal. UpdateState can also be called alone to refresh the groups without rebuilding the tiles.
 */
#include "UI/DailyRewardsDayContainer.h"

#include <algorithm>
#include <string>

#include "DailyRewards/DailyRewardsData.h"
#include "DailyRewards/DailyRewardsManager.h"
#include "DailyRewardsParameters.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "Progress/PlayerProgress.h"
#include "Rewards/RewardContentUI.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(DailyRewardsDayContainer);

namespace {
// "{0}" of a format replaced by the number.
std::string Format(std::string format, int value) {
    const std::string text = std::to_string(value);
    // Resumes after the inserted digits, so the new text is not searched again.
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + text.size()))
        format.replace(at, 3, text);
    return format;
}
} // namespace

void DailyRewardsDayContainer::Serialize(Platform::FieldReader& r) {
    r("titleText", titleText)("rewardContainer", rewardContainer);
    r("receivedState", receivedState)("readyToReceiveState", readyToReceiveState)("blockedState", blockedState);
    r.Optional("dayIndex", dayIndex);
}

// Day is zero-based within the cycle; received and days are running totals. For a week of 7 with 9
// received and 11 days, 9 % 7 = 2: days 0 and 1 are Received, days 2 and 3 ReadyToReceive, the
// rest Blocked. With 5 received and 10 days, five are owed but only days 5 and 6 are left in the
// cycle.
DailyRewardsDayContainer::EState DailyRewardsDayContainer::StateOf(int day, int received, int days) {
    constexpr int week = DailyRewards::DailyRewardsManager::DaysInWeek;
    // Falls back to 0 when a full week has been received, so the next cycle starts with no day
    // shown as Received.
    const int claimedThisCycle = received % week;
    if (day < claimedThisCycle) return EState::Received;
    // The days owed, but never past the end of this cycle.
    if (day < claimedThisCycle + std::min(days - received, week - claimedThisCycle)) return EState::ReadyToReceive;
    return EState::Blocked;
}

void DailyRewardsDayContainer::Init(int index) {
    // Init may be called again for another day, so the old tiles are removed before new ones join
    // the container.
    for (const auto& ref : rewardContentUIList)
        if (auto* content = ref.Get()) Platform::DestroyImmediate(content->gameObject());
    rewardContentUIList.clear();

    dayIndex = index;
    if (auto* title = titleText.Get())
        title->SetText(Format(Platform::Localization::Get(DayNLocalizationKey), dayIndex + 1));

    const auto* parameters = Global::DailyRewardsParameters();
    const auto* general = Global::GeneralParameters();
    // With missing parameters or a day outside the list there are no tiles, but the title and the
    // state are still set.
    if (parameters && general && rewardContainer && dayIndex >= 0 &&
        static_cast<size_t>(dayIndex) < parameters->DailyRewards().size()) {
        for (const Rewards::Reward& reward : parameters->DailyRewards()[dayIndex].Rewards()) {
            const Platform::AssetPath* tile = general->rewardScreenRewardContents.GetRewardContentUI(reward);
            if (!tile) {
                Platform::Log::Warning("no reward tile for reward type ", static_cast<int>(reward.Type));
                continue;
            }
            Platform::GameObject* object = Platform::Instantiate(tile->path, rewardContainer.Get());
            auto* content = object ? object->GetComponent<Rewards::RewardContentUI>() : nullptr;
            if (!content) continue;
            content->SetReward(reward);
            rewardContentUIList.emplace_back(content);
            // Hidden on a first Init; after Reveal the flag stays true, so tiles built by a later
            // Init show at once.
            object->SetActive(revealed);
        }
    }
    UpdateState();
}

void DailyRewardsDayContainer::Reveal() {
    revealed = true;
    for (const auto& ref : rewardContentUIList)
        if (auto* content = ref.Get()) content->gameObject()->SetActive(true);
}

void DailyRewardsDayContainer::UpdateState() {
    const auto& data = Global::PlayerProgress()->DailyRewardsData();
    // The state is derived from the counters on each call and not stored elsewhere, so call this
    // again after a reward is received or a day is added.
    state = StateOf(dayIndex, data.DailyRewardsCountReceived(), data.CountDayInGame());
    if (auto* group = receivedState.Get()) group->SetActive(state == EState::Received);
    if (auto* group = readyToReceiveState.Get()) group->SetActive(state == EState::ReadyToReceive);
    if (auto* group = blockedState.Get()) group->SetActive(state == EState::Blocked);
}

Platform::Transform* DailyRewardsDayContainer::RewardContainer() const { return rewardContainer.Get(); }

} // namespace Vorad::UI
