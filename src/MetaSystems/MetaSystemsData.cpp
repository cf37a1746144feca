/*
 * Keeps the list of presented features and moves it to and from the save as an array of ints under
 * one key. Adding a new type also saves the player's progress, so the record does not wait for
 * some later save.
 */
#include "MetaSystems/MetaSystemsData.h"

#include <algorithm>

#include "Progress/PlayerProgress.h"
#include "Progress/SaveReader.h"

namespace Vorad::MetaSystems {

bool MetaSystemsData::IsMetaSystemPresented(EMetaSystemType type) const {
    return std::find(presentedMetaSystems.begin(), presentedMetaSystems.end(), type) != presentedMetaSystems.end();
}

void MetaSystemsData::AddMetaSystem(EMetaSystemType type) {
    // A repeat neither grows the list nor causes another save.
    if (IsMetaSystemPresented(type)) return;
    presentedMetaSystems.push_back(type);
    Progress::PlayerProgress::Instance()->Save();
}

void MetaSystemsData::WriteSave(Platform::JsonWriter& w) const {
    w.BeginObject();
    w.Key("presentedMetaSystems").BeginArray();
    for (auto t : presentedMetaSystems) w.Value(static_cast<int>(t));
    w.EndArray();
    w.EndObject();
}

void MetaSystemsData::ReadSave(const nlohmann::json& o, const std::string& path) {
    Progress::SaveReader::Read(o, "presentedMetaSystems", presentedMetaSystems, path);
}

} // namespace Vorad::MetaSystems
