#pragma once

#include "Actors/ChampionActor.h"
#include "Actors/MeleeAttackActor.h"

namespace Vorad::Actors {

// A hero that fights up close; it leaves a fight that drifts out of its reach.
class ChampionMeleeActor : public MeleeAttackActor<ChampionActor> {
protected:
    float DamageRange() const override;
    void OnBattleModeLeft() override;
};

} // namespace Vorad::Actors
