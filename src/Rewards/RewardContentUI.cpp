#include "Rewards/RewardContentUI.h"

namespace Vorad::Rewards {

// Out of line so the widget base's vtable lives in one unit.
RewardContentUI::~RewardContentUI() = default;

} // namespace Vorad::Rewards
