#pragma once

#include "Platform/Component.h"

namespace Platform::UI {

// Shows its subtree only inside its own rectangle (its axis-aligned bounds on the
// canvas), and lets touches hit that subtree only there. Scroll view viewports use it.
class RectMask final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform::UI
