/*
 * Forwards wallet operations to the shared player record, which the first access loads or creates.
 * Spend returns false and changes nothing when the balance is too low.
 */
#include "Progress/CurrencyTypeExtensions.h"

#include "Progress/PlayerProgress.h"

namespace Vorad::Progress {

void CurrencyTypeExtensions::Add(ECurrencyType currency, int amount) {
    PlayerProgress::Instance()->CurrenciesData().Add(currency, amount);
}

bool CurrencyTypeExtensions::Spend(ECurrencyType currency, int amount) {
    return PlayerProgress::Instance()->CurrenciesData().Spend(currency, amount);
}

int CurrencyTypeExtensions::GetAmount(ECurrencyType currency) {
    return PlayerProgress::Instance()->CurrenciesData().GetAmount(currency);
}

} // namespace Vorad::Progress
