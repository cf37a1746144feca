/*
 * Reads the reward cycle and refuses values the claim code could not work with.
 * DailyRewardsManager indexes the sets and divides by the counts without checks of its own, so
 * these limits have to hold from loading onwards.
 */
#include "DailyRewardsParameters.h"

#include <string>

#include "Platform/AssetChecks.h"

namespace Vorad {

PLATFORM_ASSET_CHECK("Parameters/DailyRewardsParameters", &DailyRewardsParameters::CheckAsset);

void DailyRewardsParameters::Serialize(Platform::FieldReader& r) {
    r("dailyRewards", dailyRewards)("numberOfValuableRewardsPerProgressBar", numberOfValuableRewardsPerProgressBar);
    r("numberOfDaysPerProgressBar", numberOfDaysPerProgressBar)("valuableRewards", valuableRewards);
    if (dailyRewards.size() < static_cast<size_t>(DaysInWeek))
        r.FailAt(r.ChildPath("dailyRewards"), "needs a set for each of the " + std::to_string(DaysInWeek) +
                                                  " days, has " + std::to_string(dailyRewards.size()));
    // This count is the modulus that picks a valuable set, so 0 would divide by zero.
    if (numberOfValuableRewardsPerProgressBar <= 0)
        r.FailAt(r.ChildPath("numberOfValuableRewardsPerProgressBar"), "must be above 0");
    // The days played are divided by this number.
    if (numberOfDaysPerProgressBar <= 0) r.FailAt(r.ChildPath("numberOfDaysPerProgressBar"), "must be above 0");
    // Comes after the sign check, since a negative count would become a huge size_t in the cast.
    if (valuableRewards.size() < static_cast<size_t>(numberOfValuableRewardsPerProgressBar))
        r.FailAt(r.ChildPath("valuableRewards"), "needs at least numberOfValuableRewardsPerProgressBar (" +
                                                     std::to_string(numberOfValuableRewardsPerProgressBar) +
                                                     ") sets, has " + std::to_string(valuableRewards.size()));
}

} // namespace Vorad
