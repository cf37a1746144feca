#pragma once

#include "Platform/FieldReader.h"
#include "Progress/ECurrencyType.h"
#include "Rewards/ERewardType.h"

namespace Vorad::Rewards {

// An amount of one kind, authored in assets or made by code.
class Reward {
public:
    Reward Clone() const { return *this; }
    // Same type, and for currency rewards the same currency.
    bool IsSame(const Reward& other) const;
    bool HasAmount() const { return Type == ERewardType::Currency; }

    void Serialize(Platform::FieldReader& r);

    ERewardType Type = ERewardType::Currency;
    // Meaningful only for currency rewards.
    Progress::ECurrencyType Currency = Progress::ECurrencyType::Soft;
    int Amount = 0;
    // Carried along by Clone; nothing reads it.
    bool DisableConverting = false;
};

} // namespace Vorad::Rewards
