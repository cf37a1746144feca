#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// A buff with no effect of its own: a timeout and an effect to show, for
// sources that only need to mark an actor for a while.
class HealBuff : public Buff {};

} // namespace Vorad::Buffs
