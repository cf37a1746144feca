#pragma once

#include "Platform/Component.h"

namespace Vorad {

// Fits its rectangle to the device safe area (notches, rounded corners) by its
// anchors, once, on its first frame; later safe-area changes are not followed.
class SafeAreaUI : public Platform::Component {
protected:
    void Start() override;
};

} // namespace Vorad
