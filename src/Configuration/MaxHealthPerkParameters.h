#pragma once

#include "Buffs/MaxHealthBuff.h"
#include "Configuration/CoefficientPerkParameters.h"

namespace Vorad::Configuration {

// More maximum health, as a share of the initial maximum.
class MaxHealthPerkParameters : public CoefficientPerkParameters<Buffs::MaxHealthBuff> {};

} // namespace Vorad::Configuration
