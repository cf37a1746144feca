#pragma once

#include <vector>

#include "MetaSystems/MetaSystemInfo.h"
#include "StaticScriptableObject.h"

namespace Vorad::MetaSystems {

// The lobby features in the order they are presented;
// "Parameters/MetaSystemsParameters", reached through Global::MetaSystemsParameters().
class MetaSystemsParameters : public StaticScriptableObject<MetaSystemsParameters> {
public:
    const std::vector<MetaSystemInfo>& MetaSystems() const { return metaSystems; }
    // The first entry of that type; nullptr when the asset has none.
    const MetaSystemInfo* Find(EMetaSystemType type) const;

    void Serialize(Platform::FieldReader& r);

    std::vector<MetaSystemInfo> metaSystems;
};

} // namespace Vorad::MetaSystems
