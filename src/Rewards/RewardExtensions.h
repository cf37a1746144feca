#pragma once

#include <vector>

#include "Rewards/Reward.h"

namespace Vorad::Rewards {

// Granting and merging rewards.
class RewardExtensions {
public:
    RewardExtensions() = delete;

    static void Receive(const Reward& reward);
    // Each in order.
    static void Receive(const std::vector<Reward>& rewards);
    // One entry per kind, in order of first occurrence, amounts summed; the
    // inputs (often an asset's) are left as they are.
    static std::vector<Reward> ConvertRewards(const std::vector<Reward>& rewards);
};

} // namespace Vorad::Rewards
