/*
 * Keeps the saved battler kinds in a list searched by id, adding an entry when a kind is first
 * asked for.
 */
#include "Heroes/BattlersData.h"

#include "Progress/SaveReader.h"

namespace Vorad::Heroes {

BattlerData& BattlersData::GetBattlerData(int id) {
    // A linear search in which the first match wins, so if a loaded list repeats an id, the later
    // entries are never returned.
    for (auto& b : battlerDatas)
        if (b.Id == id) return b;
    BattlerData created;
    created.Id = id;
    battlerDatas.push_back(created);
    return battlerDatas.back();
}

void BattlersData::WriteSave(Platform::JsonWriter& w) const {
    w.BeginObject();
    w.Key("battlerDatas").BeginArray();
    for (auto& b : battlerDatas) b.WriteSave(w);
    w.EndArray();
    w.EndObject();
}

void BattlersData::ReadSave(const nlohmann::json& o, const std::string& path) {
    Progress::SaveReader::Read(o, "battlerDatas", battlerDatas, path);
}

} // namespace Vorad::Heroes
