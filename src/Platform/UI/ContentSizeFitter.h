#pragma once

#include <utility>

#include "Platform/Component.h"
#include "Platform/FieldReader.h"

namespace Platform::UI {

// Sizes its own rectangle to what its content asks for (its layout group or text),
// per axis: scroll view content that grows with its items, labels that fit their text.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontal_; }
    FitMode VerticalFit() const { return vertical_; }
    FitMode Fit(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::ContentSizeFitter::FitMode> {
    static constexpr std::pair<const char*, UI::ContentSizeFitter::FitMode> values[] = {
        {"Unconstrained", UI::ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", UI::ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", UI::ContentSizeFitter::FitMode::PreferredSize}};
};
} // namespace Platform
