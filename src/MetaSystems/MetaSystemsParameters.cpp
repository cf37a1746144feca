/*
 * Loads the feature list from its asset and finds entries by type.
 */
#include "MetaSystems/MetaSystemsParameters.h"

#include "Platform/AssetChecks.h"

namespace Vorad::MetaSystems {

PLATFORM_ASSET_CHECK("Parameters/MetaSystemsParameters", &MetaSystemsParameters::CheckAsset);

// The pointer leads into metaSystems, so it holds only until that vector changes.
const MetaSystemInfo* MetaSystemsParameters::Find(EMetaSystemType type) const {
    for (const MetaSystemInfo& info : metaSystems)
        if (info.Type() == type) return &info;
    return nullptr;
}

void MetaSystemsParameters::Serialize(Platform::FieldReader& r) { r("metaSystems", metaSystems); }

} // namespace Vorad::MetaSystems
