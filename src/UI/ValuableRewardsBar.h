#pragma once

#include <vector>

#include "Platform/AssetPath.h"
#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform {
class Transform;
}
namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

class ButtonUI;
class ValuableReward;

// The bar of valuable rewards: the days of play of the current bar, a marker
// per valuable reward on it, and the claim button.
class ValuableRewardsBar : public Platform::Component {
public:
    // Wires the claim button, then UpdateData.
    void Init();
    // Rebuilds the markers (left hidden) and sets the bar, the day count and the button.
    void UpdateData();

    // Shows the markers; later rebuilds show theirs at once.
    void Reveal();

    float BarValue() const { return barValue; }
    ButtonUI* Button() const;
    Platform::Transform* RewardContainer() const;
    const std::vector<Platform::Ref<ValuableReward>>& ValuableRewardList() const { return valuableRewardList; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClaimClicked();
    void OnValuableRewardReceived(int index);

    Platform::Ref<ButtonUI> button;
    Platform::Ref<Platform::UI::Image> mainSlider;
    Platform::Ref<Platform::UI::Text> dayText;
    Platform::Ref<Platform::Transform> rewardContainer;
    Platform::AssetPath valuableRewardPrefab;
    std::vector<Platform::Ref<ValuableReward>> valuableRewardList;
    float barValue = 0;
    bool buttonWired = false;
    bool revealed = false;
};

} // namespace Vorad::UI
