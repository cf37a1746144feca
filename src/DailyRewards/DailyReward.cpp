/*
 * Reads the reward list of one set through the field reader.
 */
#include "DailyRewards/DailyReward.h"

namespace Vorad::DailyRewards {

void DailyReward::Serialize(Platform::FieldReader& r) { r("rewards", rewards); }

} // namespace Vorad::DailyRewards
