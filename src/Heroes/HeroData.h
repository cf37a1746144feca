#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "BattlerUpgradeData.h"
#include "ChampionUpgradeData.h"
#include "Platform/JsonWriter.h"

namespace Vorad::Heroes {

// One unlocked hero in the saved record.
class HeroData {
public:
    void AddImprovementPoints(int countPoints);
    bool SpendImprovementPoints(int countPoints);

    void WriteSave(Platform::JsonWriter& w) const;
    void ReadSave(const nlohmann::json& object, const std::string& path);
    friend bool operator==(const HeroData&, const HeroData&) = default;

    int Id = 0;
    int Experience = 0;
    int ImprovementPoints = 0;
    ChampionUpgradeData ChampionUpgradesData;
    // Saved with the hero; nothing changes or reads it.
    BattlerUpgradeData WarriorUpgradesData;
};

} // namespace Vorad::Heroes
