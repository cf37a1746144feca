#include "GeneralParameters.h"

#include "Platform/AssetChecks.h"

namespace Vorad {

PLATFORM_ASSET_CHECK("Parameters/GeneralParameters", &GeneralParameters::CheckAsset);

void GeneralParameters::Serialize(Platform::FieldReader& r) {
    r("isDebugMode", isDebugMode)("targetVisualizationRatio", targetVisualizationRatio)("joinTime", joinTime);
    r("bulletPassThroughLayers", bulletPassThroughLayers)("wallLayerMask", wallLayerMask);
}

} // namespace Vorad
