/*
 * Reads the chest kinds of a round and looks up the floating number for a payout's currency.
 */
#include "Battle/ChestParameters.h"

#include "Platform/AssetChecks.h"

namespace Vorad {

PLATFORM_ASSET_CHECK("Parameters/ChestParameters", &ChestParameters::CheckAsset);

Platform::AssetPath ChestParameters::GetFloatingTextPrefab(Progress::ECurrencyType currency) const {
    for (const auto& pair : chestFloatingTextPairs)
        if (pair.CurrencyType() == currency) return pair.FloatingTextPrefab();
    return {};
}

void ChestParameters::Serialize(Platform::FieldReader& r) {
    r("chestsConfigs", chestsConfigs).Optional("chestFloatingTextPairs", chestFloatingTextPairs);
    // JsonRead turns a null entry into an empty pointer, and LevelController::SpawnChest
    // dereferences its pick unchecked, so nulls must stop here.
    for (size_t i = 0; i < chestsConfigs.size(); ++i)
        if (!chestsConfigs[i])
            r.FailAt(r.ChildPath("chestsConfigs") + "/" + std::to_string(i), "a chest kind must not be null");
}

} // namespace Vorad
