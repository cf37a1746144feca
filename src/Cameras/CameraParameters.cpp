/*
 * Reads the follow camera's tuning values and reports those that would break the easing or the
 * look-ahead.
 */
#include "Cameras/CameraParameters.h"

#include <cmath>

#include "Platform/AssetChecks.h"

namespace Vorad::Cameras {

PLATFORM_ASSET_CHECK("Parameters/CameraParameters", &CameraParameters::CheckAsset);

void CameraParameters::Serialize(Platform::FieldReader& r) {
    r("offset", offset)("rotation", rotation)("movementSpeed", movementSpeed);
    r("lookPivotOffsetFromPlayerSmoothFactor", lookPivotOffsetFromPlayerSmoothFactor)("aheadOffset", aheadOffset);
    // A negative rate would push the camera away from its target every frame.
    if (!(movementSpeed >= 0)) r.FailAt(r.ChildPath("movementSpeed"), "must be 0 or more");
    // The negated comparison also catches NaN, which a plain "< 0" would let through.
    if (!(lookPivotOffsetFromPlayerSmoothFactor >= 0))
        r.FailAt(r.ChildPath("lookPivotOffsetFromPlayerSmoothFactor"), "must be 0 or more");
    // A negative value passes and puts the look point behind the champion.
    if (!std::isfinite(aheadOffset)) r.FailAt(r.ChildPath("aheadOffset"), "must be a number");
}

} // namespace Vorad::Cameras
