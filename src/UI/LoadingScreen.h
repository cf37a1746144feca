#pragma once

#include "Platform/UI/Slider.h"
#include "Platform/UI/UIRect.h"
#include "UI/ScreenBase.h"

namespace Vorad::UI {

// Covers scene loads and shows their progress (0..1).
class LoadingScreen : public ScreenBase {
public:
    float Progress() const { return progress; }
    Platform::UI::Slider* ProgressBar() const { return progressBar.Get(); }
    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void OnProgressChanged(float value);
    float progress = 0;
    // A slider from 0 to 1 showing the progress.
    Platform::Ref<Platform::UI::Slider> progressBar;
};

} // namespace Vorad::UI
