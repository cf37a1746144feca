#pragma once

#include "UpgradeMultipliers.h"

namespace Vorad {

// A battler kind's upgrades, bought with soft currency.
class BattlerUpgradeData : public UpgradeMultipliers {};

} // namespace Vorad
