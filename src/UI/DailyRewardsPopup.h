#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "IUpdatable.h"
#include "Platform/Object.h"
#include "UI/PopupBase.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

class ButtonUI;
class DailyRewardsDayContainer;
class ValuableRewardsBar;

// The week of daily rewards with each day's state, the claim button or the time
// to the next day, and the valuable rewards bar.
class DailyRewardsPopup : public PopupBase, public IUpdatable {
public:
    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void InitDayContainers();
    // The claim button while a daily reward is owed, the countdown otherwise.
    void SetState();

    const std::vector<Platform::Ref<DailyRewardsDayContainer>>& DayContainers() const {
        return dailyRewardsDayContainers;
    }
    ValuableRewardsBar* Bar() const;
    ButtonUI* ClaimButton() const;
    Platform::GameObject* TimerGroup() const;
    Platform::UI::Text* TimerText() const;

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnScreenShown() override;

private:
    void OnClaimClicked();
    void OnDailyRewardReceived(int dayIndex);
    void OnDailyRewardUpdated();

    Platform::Ref<ValuableRewardsBar> valuableRewardsBar;
    std::vector<Platform::Ref<DailyRewardsDayContainer>> dailyRewardsDayContainers;
    Platform::Ref<ButtonUI> claimButton;
    Platform::Ref<Platform::GameObject> timerGroup;
    Platform::Ref<Platform::UI::Text> timerText;
    // The countdown text changes once a second; set it only then.
    int64_t shownRemainingTime = -1;
    bool claimWired = false;
};

} // namespace Vorad::UI
