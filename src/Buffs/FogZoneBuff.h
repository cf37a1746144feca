#pragma once

#include "Buffs/Buff.h"
#include "Platform/Routine.h"

namespace Vorad::Buffs {

// Damage over time while the actor stands in the fog: healthValue every
// interval seconds, the first one interval after entering. Armor applies and
// nobody is credited with the kill.
class FogZoneBuff : public Buff {
public:
    FogZoneBuff(float interval, float healthValue) : interval(interval), healthValue(healthValue) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float interval = 0;
    float healthValue = 0;
    Platform::RoutineHandle zoneDamageRoutine;
};

} // namespace Vorad::Buffs
