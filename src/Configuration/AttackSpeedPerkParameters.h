#pragma once

#include "Buffs/AttackSpeedBuff.h"
#include "Configuration/CoefficientPerkParameters.h"

namespace Vorad::Configuration {

// Faster attacks while the perk is held.
class AttackSpeedPerkParameters : public CoefficientPerkParameters<Buffs::AttackSpeedBuff> {};

} // namespace Vorad::Configuration
