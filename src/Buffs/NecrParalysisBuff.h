#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// Paralysis: the actor neither moves nor attacks while it lasts; its health bar
// and its other buffs stay.
class NecrParalysisBuff : public Buff {
public:
    void Init(Actors::Actor* actor) override;
    void Stop() override;
};

} // namespace Vorad::Buffs
