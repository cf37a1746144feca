#pragma once

#include <deque>
#include <string>

#include "Heroes/HeroData.h"

namespace Vorad::Heroes {

// The unlocked heroes, in unlock order; hero 3 is the starting hero.
class HeroesData {
public:
    HeroesData();

    const std::deque<HeroData>& HeroDatas() const { return heroDatas; }
    bool IsUnlocked(int id) const;
    HeroData* GetHeroData(int id);
    int GetExperience(int id) const;
    void AddExperience(int id, int experience);
    void SetExperience(int id, int experience);
    void AddImprovementPoints(int id, int countPoints);
    void Unlock(int id);

    void WriteSave(Platform::JsonWriter& w) const;
    void ReadSave(const nlohmann::json& object, const std::string& path);
    friend bool operator==(const HeroesData&, const HeroesData&) = default;

    // A deque, so records handed out stay put when heroes are unlocked.
    std::deque<HeroData> heroDatas;
};

} // namespace Vorad::Heroes
