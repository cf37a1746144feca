#pragma once

#include "Platform/Component.h"

namespace Vorad::Rewards {

class Reward;

// A widget that shows one reward; displays create it from a template and hand it
// the reward.
class RewardContentUI : public Platform::Component {
public:
    ~RewardContentUI() override;

    virtual void SetReward(const Reward& reward) = 0;
};

} // namespace Vorad::Rewards
