#pragma once

#include "Buffs/DamageBuff.h"
#include "Configuration/CoefficientPerkParameters.h"

namespace Vorad::Configuration {

// More damage while the perk is held.
class DamagePerkParameters : public CoefficientPerkParameters<Buffs::DamageBuff> {};

} // namespace Vorad::Configuration
