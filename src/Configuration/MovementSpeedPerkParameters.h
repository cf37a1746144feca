#pragma once

#include "Buffs/MovementSpeedBuff.h"
#include "Configuration/CoefficientPerkParameters.h"

namespace Vorad::Configuration {

// Faster movement while the perk is held.
class MovementSpeedPerkParameters : public CoefficientPerkParameters<Buffs::MovementSpeedBuff> {};

} // namespace Vorad::Configuration
