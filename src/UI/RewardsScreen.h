#pragma once

#include <memory>
#include <vector>

#include "Platform/Transform.h"
#include "Rewards/Reward.h"
#include "SoundID.h"
#include "UI/ScreenBase.h"

namespace Vorad::UI {

class ButtonUI;

// Shows rewards its caller has already granted, one tile each; the apply button closes it.
class RewardsScreen : public ScreenBase {
public:
    class Parameters : public ScreenParameters {
    public:
        std::vector<Rewards::Reward> Rewards;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Serialize(Platform::FieldReader& r) override;
    Platform::Transform* RewardContainer() const { return rewardContainer.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnApply();

    Platform::Ref<ButtonUI> applyButton;
    Platform::Ref<Platform::Transform> rewardContainer;
    SoundID showSound;
    std::shared_ptr<Parameters> parameters;
    bool subscribed = false;
};

} // namespace Vorad::UI
