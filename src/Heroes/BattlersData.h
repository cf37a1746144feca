#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Heroes/BattlerData.h"

namespace Vorad::Heroes {

// Battler kinds in order of first look-up.
class BattlersData {
public:
    const std::deque<BattlerData>& BattlerDatas() const { return battlerDatas; }
    // The entry of a kind, created (unsaved) on its first look-up. Entries stay
    // where they are when others are added, so callers may keep them.
    BattlerData& GetBattlerData(int id);

    void WriteSave(Platform::JsonWriter& w) const;
    void ReadSave(const nlohmann::json& object, const std::string& path);
    friend bool operator==(const BattlersData&, const BattlersData&) = default;

    std::deque<BattlerData> battlerDatas;
};

} // namespace Vorad::Heroes
