#pragma once

#include <vector>

#include "DailyRewards/DailyReward.h"
#include "StaticScriptableObject.h"

namespace Vorad {

// The week of daily reward sets and the valuable rewards earned by days of play;
// "Parameters/DailyRewardsParameters", reached through Global::DailyRewardsParameters().
class DailyRewardsParameters : public StaticScriptableObject<DailyRewardsParameters> {
public:
    static constexpr int DaysInWeek = 7;

    const std::vector<DailyRewards::DailyReward>& DailyRewards() const { return dailyRewards; }
    int NumberOfValuableRewardsPerProgressBar() const { return numberOfValuableRewardsPerProgressBar; }
    int NumberOfDaysPerProgressBar() const { return numberOfDaysPerProgressBar; }
    const std::vector<DailyRewards::DailyReward>& ValuableRewards() const { return valuableRewards; }

    // Loading refuses a week shorter than seven days, counts that are not
    // positive and fewer valuable sets than one bar holds: the claims index by them.
    void Serialize(Platform::FieldReader& r);

    // Day 1 first.
    std::vector<DailyRewards::DailyReward> dailyRewards;
    int numberOfValuableRewardsPerProgressBar = 3;
    int numberOfDaysPerProgressBar = 5;
    std::vector<DailyRewards::DailyReward> valuableRewards;
};

} // namespace Vorad
