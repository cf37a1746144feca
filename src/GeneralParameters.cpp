#include "GeneralParameters.h"

namespace Vorad {

void GeneralParameters::Serialize(Platform::FieldReader& r) {
    r("isDebugMode", isDebugMode)("targetVisualizationRatio", targetVisualizationRatio)("joinTime", joinTime);
    r("bulletPassThroughLayers", bulletPassThroughLayers)("wallLayerMask", wallLayerMask);
}

} // namespace Vorad
