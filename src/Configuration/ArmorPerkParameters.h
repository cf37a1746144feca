#pragma once

#include "Buffs/DamageAbsorptionBuff.h"
#include "Configuration/CoefficientPerkParameters.h"

namespace Vorad::Configuration {

// More armor while the perk is held.
class ArmorPerkParameters : public CoefficientPerkParameters<Buffs::DamageAbsorptionBuff> {};

} // namespace Vorad::Configuration
