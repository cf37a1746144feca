/*
 * Saves and restores one battler kind as an object holding its id and its nested upgrades. Both
 * methods must use the same keys, or a saved value is not found again on loading.
 */
#include "Heroes/BattlerData.h"

#include "Progress/SaveReader.h"

namespace Vorad::Heroes {

void BattlerData::WriteSave(Platform::JsonWriter& w) const {
    w.BeginObject();
    w.Key("Id").Value(Id);
    w.Key("BattlerUpgradesData");
    BattlerUpgradesData.WriteSave(w);
    w.EndObject();
}

void BattlerData::ReadSave(const nlohmann::json& o, const std::string& path) {
    Progress::SaveReader::Read(o, "Id", Id, path);
    Progress::SaveReader::Read(o, "BattlerUpgradesData", BattlerUpgradesData, path);
}

} // namespace Vorad::Heroes
