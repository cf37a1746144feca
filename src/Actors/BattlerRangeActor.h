#pragma once

#include "Actors/BattlerActor.h"
#include "Actors/RangeAttackActor.h"

namespace Vorad::Actors {

// A battler that shoots from behind the line.
class BattlerRangeActor : public RangeAttackActor<BattlerActor> {
public:
    void Serialize(Platform::FieldReader& r) override;

    bool isAttackEnabled = true;

protected:
    bool IsAttackEnabled() const override { return isAttackEnabled; }
};

} // namespace Vorad::Actors
