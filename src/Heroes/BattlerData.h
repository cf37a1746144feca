#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "BattlerUpgradeData.h"
#include "Platform/JsonWriter.h"

namespace Vorad::Heroes {

// Upgrades of one battler kind in the saved record.
class BattlerData {
public:
    void WriteSave(Platform::JsonWriter& w) const;
    void ReadSave(const nlohmann::json& object, const std::string& path);
    friend bool operator==(const BattlerData&, const BattlerData&) = default;

    int Id = 0;
    BattlerUpgradeData BattlerUpgradesData;
};

} // namespace Vorad::Heroes
