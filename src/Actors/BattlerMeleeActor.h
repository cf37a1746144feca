#pragma once

#include "Actors/BattlerActor.h"
#include "Actors/EMeleeAttackType.h"
#include "Actors/MeleeAttackActor.h"

namespace Vorad::Actors {

// A battler that fights up close while its champion stays near the fight.
class BattlerMeleeActor : public MeleeAttackActor<BattlerActor> {
public:
    EMeleeAttackType MeleeAttackType() const { return meleeAttackType; }

    void Serialize(Platform::FieldReader& r) override;

    EMeleeAttackType meleeAttackType = EMeleeAttackType::Target;

protected:
    bool CanBeProvoked() const override;
    const Actor* LeashAnchor() const override;
    float DamageRange() const override;
    bool IsAreaAttack() const override { return meleeAttackType == EMeleeAttackType::Area; }
    void OnBattleModeLeft() override;
};

} // namespace Vorad::Actors
