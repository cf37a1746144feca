#pragma once

#include "UpgradeMultipliers.h"

namespace Vorad {

// A hero's champion upgrades, bought with improvement points.
class ChampionUpgradeData : public UpgradeMultipliers {};

} // namespace Vorad
