/*
 * Receive hands a reward to the hero or currency helper according to its type, and ConvertRewards
 * folds a list so that each kind appears once. The two are independent: Receive does not merge
 * first.
 */
#include "Rewards/RewardExtensions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Heroes/HeroesHelper.h"
#include "Progress/CurrencyTypeExtensions.h"

namespace Vorad::Rewards {

void RewardExtensions::Receive(const Reward& reward) {
    switch (reward.Type) {
    case ERewardType::HeroExperience:
        // The hero is looked up at the moment of granting, so a later change of selection does not
        // move the experience.
        Heroes::HeroesHelper::AddExperience(Heroes::HeroesHelper::GetSelectedID(), reward.Amount);
        break;
    case ERewardType::Currency:
        Progress::CurrencyTypeExtensions::Add(reward.Currency, reward.Amount);
        break;
    case ERewardType::BattlePassExperience:
        break;
    }
}

void RewardExtensions::Receive(const std::vector<Reward>& rewards) {
    for (const Reward& r : rewards) Receive(r);
}

std::vector<Reward> RewardExtensions::ConvertRewards(const std::vector<Reward>& rewards) {
    std::vector<Reward> result;
    for (const Reward& reward : rewards) {
        // Points into result, which stays valid because push_back runs only when no match was
        // found.
        Reward* same = nullptr;
        for (Reward& r : result) {
            if (r.IsSame(reward)) {
                same = &r;
                break;
            }
        }
        if (!same) {
            result.push_back(reward.Clone());
            continue;
        }
        // Summed in 64 bits and clamped, so huge amounts cannot wrap around.
        const int64_t sum = static_cast<int64_t>(same->Amount) + reward.Amount;
        // For example, 2000000000 + 500000000 is stored as 2147483647.
        same->Amount = static_cast<int>(
            std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return result;
}

} // namespace Vorad::Rewards
