#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MetaSystems/EMetaSystemType.h"
#include "Platform/JsonWriter.h"

namespace Vorad::MetaSystems {

// Lobby features already presented, in order of presentation.
class MetaSystemsData {
public:
    bool IsMetaSystemPresented(EMetaSystemType type) const;
    // Appends and saves unless already there.
    void AddMetaSystem(EMetaSystemType type);

    void WriteSave(Platform::JsonWriter& w) const;
    void ReadSave(const nlohmann::json& object, const std::string& path);
    friend bool operator==(const MetaSystemsData&, const MetaSystemsData&) = default;

    std::vector<EMetaSystemType> presentedMetaSystems;
};

} // namespace Vorad::MetaSystems
