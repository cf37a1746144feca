#pragma once

#include "AlertIndicatorBase.h"

namespace Vorad {

// Shown on the lobby's daily-rewards button while a daily or valuable reward
// waits to be claimed.
class DailyRewardsAlertIndicator : public AlertIndicatorBase {
protected:
    void AddListeners() override;
    void RemoveListeners() override;
    bool CheckConditions() override;

private:
    void OnRewardReceived(int index);
    void OnDayCounted();
};

} // namespace Vorad
