#pragma once

#include "Platform/AssetPath.h"
#include "Platform/FieldReader.h"
#include "Progress/ECurrencyType.h"

namespace Vorad {

// Which floating number shows a chest's payout of one currency.
struct ChestFloatingTextPair {
    Progress::ECurrencyType currencyType = Progress::ECurrencyType::Soft;
    // Widget template with a FloatingText at its root.
    Platform::AssetPath floatingTextPrefab;

    Progress::ECurrencyType CurrencyType() const { return currencyType; }
    const Platform::AssetPath& FloatingTextPrefab() const { return floatingTextPrefab; }

    void Serialize(Platform::FieldReader& r) {
        r("currencyType", currencyType)("floatingTextPrefab", floatingTextPrefab);
    }
};

} // namespace Vorad
