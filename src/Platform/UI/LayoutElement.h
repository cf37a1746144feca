#pragma once

#include "Platform/Component.h"
#include "Platform/UI/LayoutSizes.h"

namespace Platform::UI {

// Overrides what an object asks of the layout group it is in. Negative values
// (the default) leave the object's own graphic or group to decide.
class LayoutElement final : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);
    // axis 0 = width, 1 = height.
    LayoutSizes Sizes(int axis) const { return axis == 0 ? width_ : height_; }
    void SetMinWidth(float v) { Set(width_.min, v); }
    void SetMinHeight(float v) { Set(height_.min, v); }
    void SetPreferredWidth(float v) { Set(width_.preferred, v); }
    void SetPreferredHeight(float v) { Set(height_.preferred, v); }
    void SetFlexibleWidth(float v) { Set(width_.flexible, v); }
    void SetFlexibleHeight(float v) { Set(height_.flexible, v); }
    // Among several sources of the same value the highest priority wins (groups
    // and graphics have 0).
    int LayoutPriority() const { return priority_; }
    void SetLayoutPriority(int priority);

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);

    bool ignoreLayout_ = false;
    LayoutSizes width_;
    LayoutSizes height_;
    int priority_ = 1;
};

} // namespace Platform::UI
