/*
 * Keeps one hero's balance of improvement points and converts the hero to and from JSON. Both ways
 * of changing the balance end in a call to the progress record's Save. The writer and the reader
 * share the same five keys, so a key renamed in one must be renamed in the other.
 */
#include "Heroes/HeroData.h"

#include "Progress/PlayerProgress.h"
#include "Progress/SaveReader.h"

namespace Vorad::Heroes {

void HeroData::AddImprovementPoints(int countPoints) {
    ImprovementPoints += countPoints;
    Progress::PlayerProgress::Instance()->Save();
}

bool HeroData::SpendImprovementPoints(int countPoints) {
    // A refused spend leaves the balance as it was and does not save. With 5 points, a cost of 5
    // passes and leaves 0, while a cost of 6 is refused.
    if (ImprovementPoints < countPoints) return false;
    ImprovementPoints -= countPoints;
    Progress::PlayerProgress::Instance()->Save();
    return true;
}

void HeroData::WriteSave(Platform::JsonWriter& w) const {
    w.BeginObject();
    w.Key("Id").Value(Id);
    w.Key("Experience").Value(Experience);
    w.Key("ImprovementPoints").Value(ImprovementPoints);
    w.Key("ChampionUpgradesData");
    ChampionUpgradesData.WriteSave(w);
    w.Key("WarriorUpgradesData");
    WarriorUpgradesData.WriteSave(w);
    w.EndObject();
}

void HeroData::ReadSave(const nlohmann::json& o, const std::string& path) {
    using Progress::SaveReader;
    SaveReader::Read(o, "Id", Id, path);
    SaveReader::Read(o, "Experience", Experience, path);
    SaveReader::Read(o, "ImprovementPoints", ImprovementPoints, path);
    SaveReader::Read(o, "ChampionUpgradesData", ChampionUpgradesData, path);
    SaveReader::Read(o, "WarriorUpgradesData", WarriorUpgradesData, path);
}

} // namespace Vorad::Heroes
