#pragma once

#include <vector>

#include "Platform/AssetPath.h"
#include "Platform/FieldReader.h"
#include "Progress/ECurrencyType.h"
#include "Rewards/ERewardType.h"

namespace Vorad::Rewards {

class Reward;

// Which widget template shows which kind of reward.
class RewardContentsConfig {
public:
    class RewardsPair {
    public:
        void Serialize(Platform::FieldReader& r);

        ERewardType rewardType = ERewardType::Currency;
        // Compared only for currency rewards.
        Progress::ECurrencyType currency = Progress::ECurrencyType::Soft;
        Platform::AssetPath rewardContentUI;
    };

    // The template of the first matching pair; nullptr when none matches.
    const Platform::AssetPath* GetRewardContentUI(const Reward& reward) const;

    void Serialize(Platform::FieldReader& r);

    std::vector<RewardsPair> rewardsPairs;
};

} // namespace Vorad::Rewards
