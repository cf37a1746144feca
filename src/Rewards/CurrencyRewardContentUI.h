#pragma once

#include "Platform/Object.h"
#include "Platform/UI/Text.h"
#include "Rewards/RewardContentUI.h"

namespace Vorad::Rewards {

// A currency amount in short form (1.23K); the icon comes with the template.
class CurrencyRewardContentUI : public RewardContentUI {
public:
    void SetReward(const Reward& reward) override;
    void Serialize(Platform::FieldReader& r) override;

    Platform::UI::Text* ValueText() const { return valueText.Get(); }
    void SetValueText(Platform::UI::Text* text) { valueText = Platform::Ref<Platform::UI::Text>(text); }

private:
    Platform::Ref<Platform::UI::Text> valueText;
};

} // namespace Vorad::Rewards
