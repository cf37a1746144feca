#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Object.h"
#include "Platform/Transform.h"
#include "Rewards/Reward.h"
#include "SoundID.h"
#include "UI/ScreenBase.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

class ButtonUI;

// The result of a round: grants what the round earned the moment it shows,
// whether won or lost, then offers the lobby or a new search.
class LevelCompletedScreen : public ScreenBase {
public:
    // Seconds between one reward tile starting to appear and the next.
    static constexpr float RewardsAppearanceInverval = 0.25f;
    // The first tile waits for the screen's own entrance.
    static constexpr float FirstRewardDelay = 0.75f;
    static constexpr float RewardAppearDuration = 0.25f;

    class Parameters : public ScreenParameters {
    public:
        std::function<void()> OnExit;
        std::function<void()> OnTryAgain;
        bool IsWin = false;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    void Serialize(Platform::FieldReader& r) override;

    // What this showing granted, merged by kind.
    const std::vector<Rewards::Reward>& GrantedRewards() const { return rewards; }
    Platform::Transform* RewardsRoot() const { return rewardsRoot.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnExitClicked();
    void OnAgainClicked();
    void Subscribe(bool value);

    Platform::Ref<Platform::Transform> rewardsRoot;
    Platform::Ref<ButtonUI> exitButton;
    Platform::Ref<ButtonUI> againButton;
    Platform::Ref<Platform::GameObject> winObject;
    Platform::Ref<Platform::GameObject> loseObject;
    SoundID sound;
    Platform::Ref<Platform::UI::Text> championKillsText;
    Platform::Ref<Platform::UI::Text> battlersKillsText;
    Platform::Ref<Platform::UI::Text> useBonusesText;

    std::shared_ptr<Parameters> parameters;
    std::vector<Rewards::Reward> rewards;
    bool subscribed = false;
    bool granted = false;
};

} // namespace Vorad::UI
