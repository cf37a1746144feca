#pragma once

#include <memory>
#include <vector>

#include "Platform/Object.h"
#include "UI/ButtonUI.h"
#include "UI/ScreenBase.h"

namespace Vorad::UI {

// A screen with close buttons, each of which hides it.
class PopupBase : public ScreenBase {
public:
    void Show(std::shared_ptr<ScreenParameters> parameters) override;

    const std::vector<Platform::Ref<ButtonUI>>& CloseButtons() const { return closeButtons; }
    // For pop-ups built in code: set before Show.
    void SetCloseButtons(std::vector<Platform::Ref<ButtonUI>> buttons) { closeButtons = std::move(buttons); }

    void Serialize(Platform::FieldReader& r) override;

private:
    std::vector<Platform::Ref<ButtonUI>> closeButtons;
};

} // namespace Vorad::UI
