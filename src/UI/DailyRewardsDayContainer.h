#pragma once

#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform {
class GameObject;
class Transform;
} // namespace Platform
namespace Platform::UI {
class Text;
}
namespace Vorad::Rewards {
class RewardContentUI;
}

namespace Vorad::UI {

// One day of the week of daily rewards: its title, its rewards, and whether it
// was claimed in this cycle, can be claimed now, or is still to come.
class DailyRewardsDayContainer : public Platform::Component {
public:
    static constexpr const char* DayNLocalizationKey = "day_n";

    enum class EState { Received, ReadyToReceive, Blocked };

    // Which state a day of the cycle is in after `received` claims over `days` days of play.
    static EState StateOf(int dayIndex, int received, int days);

    // dayIndex counts from 0; rebuilds the reward widgets (left hidden).
    void Init(int dayIndex);
    void UpdateState();
    // Shows the reward widgets; later rebuilds show theirs at once.
    void Reveal();

    int DayIndex() const { return dayIndex; }
    EState State() const { return state; }
    Platform::Transform* RewardContainer() const;
    const std::vector<Platform::Ref<Rewards::RewardContentUI>>& RewardContentUIList() const {
        return rewardContentUIList;
    }

    void Serialize(Platform::FieldReader& r) override;

private:
    Platform::Ref<Platform::UI::Text> titleText;
    Platform::Ref<Platform::Transform> rewardContainer;
    Platform::Ref<Platform::GameObject> receivedState;
    Platform::Ref<Platform::GameObject> readyToReceiveState;
    Platform::Ref<Platform::GameObject> blockedState;
    int dayIndex = 0;
    EState state = EState::Blocked;
    bool revealed = false;
    std::vector<Platform::Ref<Rewards::RewardContentUI>> rewardContentUIList;
};

} // namespace Vorad::UI
