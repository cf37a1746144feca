#pragma once

#include "Progress/ECurrencyType.h"

namespace Vorad::Progress {

// Wallet operations on a currency value: ECurrencyType::Soft with Add(…).
class CurrencyTypeExtensions {
public:
    static void Add(ECurrencyType currency, int amount);
    static bool Spend(ECurrencyType currency, int amount);
    static int GetAmount(ECurrencyType currency);
};

} // namespace Vorad::Progress
