#pragma once

#include "UI/ScreenBase.h"

namespace Vorad::UI {

// Covers scene loads and shows their progress (0..1).
class LoadingScreen : public ScreenBase {
public:
    float Progress() const { return progress; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void OnProgressChanged(float value);
    float progress = 0;
};

} // namespace Vorad::UI
