#pragma once

#include <memory>
#include <vector>

#include "Battle/ChestConfig.h"
#include "Battle/ChestFloatingTextPair.h"
#include "StaticScriptableObject.h"

namespace Vorad {

// The kinds of chest a round spawns and how their payouts are shown;
// "Parameters/ChestParameters", reached through Global::ChestParameters().
class ChestParameters : public StaticScriptableObject<ChestParameters> {
public:
    // The template of the first pair for that currency; empty when none.
    Platform::AssetPath GetFloatingTextPrefab(Progress::ECurrencyType currency) const;

    void Serialize(Platform::FieldReader& r);

    // Each spawn picks one uniformly.
    std::vector<std::shared_ptr<const ChestConfig>> chestsConfigs;
    std::vector<ChestFloatingTextPair> chestFloatingTextPairs;
};

} // namespace Vorad
