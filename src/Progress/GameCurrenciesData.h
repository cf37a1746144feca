#pragma once

#include "Progress/CurrenciesData.h"
#include "Progress/ECurrencyType.h"

namespace Vorad::Progress {

// The game's wallet; changes are announced as EventBus::CurrencyAmountChanged.
class GameCurrenciesData : public CurrenciesData<ECurrencyType> {
public:
    Platform::Event<ECurrencyType>* CurrencyChanged() override;
    friend bool operator==(const GameCurrenciesData& a, const GameCurrenciesData& b) {
        return a.currencyDatas == b.currencyDatas;
    }
};

} // namespace Vorad::Progress
