/*
 * Sets the global time scale to 0 or 1; calls do not nest, so one Unpause ends any number of
 * Pauses.
 */
#include "GamePause.h"

#include "Platform/Time.h"

namespace Vorad {

void GamePause::Pause() { Platform::Time::SetTimeScale(0); }
void GamePause::Unpause() { Platform::Time::SetTimeScale(1); }

} // namespace Vorad
