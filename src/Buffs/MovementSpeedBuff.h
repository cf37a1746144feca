#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// Faster movement: adds to the movement-speed multiplier; the actor passes the
// new speed on to its navigation agent.
class MovementSpeedBuff : public Buff {
public:
    explicit MovementSpeedBuff(float movementSpeedCoefficient) : movementSpeedCoefficient(movementSpeedCoefficient) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float movementSpeedCoefficient = 0;
};

} // namespace Vorad::Buffs
