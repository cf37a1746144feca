#pragma once

#include "Buffs/BerserkBuff.h"
#include "Configuration/CoefficientPerkParameters.h"

namespace Vorad::Configuration {

// More damage the more health is missing.
class BerserkPerkParameters : public CoefficientPerkParameters<Buffs::BerserkBuff> {};

} // namespace Vorad::Configuration
