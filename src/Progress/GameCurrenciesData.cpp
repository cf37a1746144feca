/*
 * Supplies the event that the base wallet raises after changing a balance.
 */
#include "Progress/GameCurrenciesData.h"

#include "EventBus.h"

namespace Vorad::Progress {

Platform::Event<ECurrencyType>* GameCurrenciesData::CurrencyChanged() { return &EventBus::CurrencyAmountChanged; }

} // namespace Vorad::Progress
