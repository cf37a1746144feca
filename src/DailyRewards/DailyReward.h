#pragma once

#include <vector>

#include "Platform/FieldReader.h"
#include "Rewards/Reward.h"

namespace Vorad::DailyRewards {

// The rewards of one day of the cycle, or of one valuable reward.
class DailyReward {
public:
    const std::vector<Rewards::Reward>& Rewards() const { return rewards; }

    void Serialize(Platform::FieldReader& r);

    std::vector<Rewards::Reward> rewards;
};

} // namespace Vorad::DailyRewards
