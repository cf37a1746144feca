#pragma once

#include <memory>
#include <string>

#include "IntRange.h"
#include "Platform/AssetPath.h"
#include "Platform/FieldReader.h"
#include "Progress/ECurrencyType.h"

namespace Vorad {

// One kind of chest: its template and what it pays. Kept as an asset of its own
// ("Chests/SoftChestConfig"), so the settings list and the chest template name
// the same record.
class ChestConfig {
public:
    // The config asset at path, read once per process and shared; throws an
    // asset error naming the file when it is missing or broken.
    static std::shared_ptr<const ChestConfig> Load(const std::string& path);
    static void CheckAsset(const std::string& path);

    void Serialize(Platform::FieldReader& r);

    // Template with a Chest at its root.
    Platform::AssetPath prefab;
    Progress::ECurrencyType currencyType = Progress::ECurrencyType::Soft;
    // Amount paid, both bounds inclusive.
    IntRange rewardCount;
};

} // namespace Vorad

// A chest config is written as the name of its asset, or inline as an object.
template <>
struct Platform::JsonRead<std::shared_ptr<const Vorad::ChestConfig>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const Vorad::ChestConfig>& out, ReadContext& ctx,
                     const std::string& at);
};
